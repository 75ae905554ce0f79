#pragma once

// Language features the game leans on that a compiler or its runtime could get wrong in the browser
// build; the smoke program reports each result to the page.
namespace KestrowSmoke {

// nlohmann::ordered_json keeps key order and round-trips a double exactly, and a malformed document
// throws a parse_error that can be caught (C++ exceptions must be enabled at compile and link time).
bool checkJson();

// A C++20 coroutine suspends and resumes across calls, as the engine's timed routines do.
bool checkCoroutines();

// std::to_chars writes floating-point numbers as the desktop's standard library does (the web
// prefix's <charconv> adds what emscripten's libc++ lacks).
bool checkNumberText();

} // namespace KestrowSmoke
