#include "toolchain_checks.h"

#include <charconv>
#include <coroutine>
#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace KestrowSmoke {

bool checkJson()
{
    const auto doc = nlohmann::ordered_json::parse(R"({"wave": 21, "money": 0.1, "name": "Kule"})");
    bool ordered = doc.begin().key() == "wave";
    bool exact = doc.at("money").get<double>() == 0.1 && doc.dump().find("0.1") != std::string::npos;

    bool caught = false;
    try {
        [[maybe_unused]] const auto truncated = nlohmann::ordered_json::parse("{\"wave\": ");
    } catch (const nlohmann::json::parse_error&) {
        caught = true;
    }
    return ordered && exact && caught;
}

namespace {

// A resumable task in the shape of the engine's routines: it runs until its first suspension inside
// the call that starts it, can be awaited by another task, and hands control back to its awaiter
// from its final suspension.
struct Task {
    struct promise_type {
        int value = 0;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Final {
                bool await_ready() const noexcept { return false; }
#if defined(__EMSCRIPTEN__) && !defined(__wasm_tail_call__)
                // Clang 14 turns a handle-returning await_suspend into a WebAssembly tail call, which
                // needs -mtail-call and a browser that has tail calls (Safari only since 18.2).
                // Without them, resume the awaiter from here: one native frame per nesting level.
                void await_suspend(std::coroutine_handle<promise_type> self) const noexcept
                {
                    if (auto next = self.promise().continuation) next.resume();
                }
#else
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) const noexcept
                {
                    auto next = self.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
#endif
                void await_resume() const noexcept {}
            };
            return Final{};
        }
        std::suspend_always yield_value(int v) noexcept
        {
            value = v;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    // Awaiting a task that has not finished parks the awaiter until the task's final suspension.
    bool await_ready() const noexcept { return handle.done(); }
    void await_suspend(std::coroutine_handle<> awaiter) const noexcept { handle.promise().continuation = awaiter; }
    void await_resume() const noexcept {}

    explicit Task(std::coroutine_handle<promise_type> h) : handle(h) {}
    // Clang before 16 moves the result of get_return_object() into the caller, so a task must be
    // movable even though GCC never moves it.
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task()
    {
        if (handle) handle.destroy();
    }
    std::coroutine_handle<promise_type> handle;
};

Task countThree(int start)
{
    for (int i = 1; i <= 3; ++i) co_yield start + i;
}

// Parameters by value, as the engine's routines take them.
Task outer(std::coroutine_handle<>* leaf, int* log)
{
    Task inner = countThree(10); // stops at its first co_yield (11)
    *leaf = inner.handle;        // a scheduler resumes the innermost frame
    *log = inner.handle.promise().value;
    co_await inner;              // parks here until inner's final suspension hands back control
    *log = *log * 10 + 9;
}

int yielded(std::coroutine_handle<> h)
{
    return std::coroutine_handle<Task::promise_type>::from_address(h.address()).promise().value;
}

} // namespace

bool checkCoroutines()
{
    std::coroutine_handle<> leaf;
    int log = 0;
    Task task = outer(&leaf, &log);
    if (log != 11 || task.handle.done()) return false;

    // Resumed through a const handle, as the engine's scheduler does (C++20 allows it).
    const std::coroutine_handle<> parked = leaf;
    parked.resume();
    const int second = yielded(parked);
    parked.resume();
    const int third = yielded(parked);
    parked.resume(); // inner ends, outer goes on, finishes and destroys inner with its frame

    const std::noop_coroutine_handle noop = std::noop_coroutine();
    noop.resume(); // does nothing, and never finishes
    const bool noopOk = !noop.done() && noop.address() != nullptr;

    return second == 12 && third == 13 && log == 119 && task.handle.done() && noopOk;
}

namespace {

template <class... Format>
std::string numberText(double value, bool asFloat, Format... format)
{
    char buffer[64];
    const auto result = asFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value), format...)
                                : std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return result.ec == std::errc{} ? std::string(buffer, result.ptr) : "error";
}

} // namespace

bool checkNumberText()
{
    // What GCC 12's libstdc++ writes for the same calls.
    struct Case {
        double value;
        bool asFloat;
        const char* plain;
    };
    const Case cases[] = {
        {25, true, "25"},           {12.5, true, "12.5"},         {0.1, true, "0.1"},
        {1.0 / 3, true, "0.33333334"}, {0.001, true, "0.001"},    {1e-5, true, "1e-05"},
        {123456792, true, "123456792"}, {1e20, true, "1e+20"},    {-7.25, true, "-7.25"},
        {0.1, false, "0.1"},        {1e23, false, "1e+23"},       {1.0 / 3, false, "0.3333333333333333"},
        {-0.0, false, "-0"},        {5e-324, false, "5e-324"},
    };
    for (const Case& c : cases)
        if (numberText(c.value, c.asFloat) != c.plain) return false;

    char tiny[3];
    const bool tooSmall = std::to_chars(tiny, tiny + sizeof tiny, 12.5f).ec == std::errc::value_too_large;
    return tooSmall && numberText(100, true, std::chars_format::general) == "100" &&
           numberText(1234567, true, std::chars_format::general) == "1.234567e+06" &&
           numberText(2.5, false, std::chars_format::scientific) == "2.5e+00" &&
           numberText(1.0 / 3, false, std::chars_format::fixed, 2) == "0.33" &&
           numberText(1.5, false, std::chars_format::hex) == "1.8p+0";
}

} // namespace KestrowSmoke
