/*
 * Turns a state into the bytes of a binary save and back, and tells whether a value can go into
 * one. Reading checks the magic and version, then lets the CBOR reader drive StateBuilder, whose
 * handlers put each value into the innermost open container; the first handler to return false
 * ends the read. IsStorableState applies matching limits on the writing side and has to be asked
 * beforehand, as BinarySaveBytes does not call it. kBinarySaveFormat bundles reader and writer
 * with the file extension.
 */
#include "game/Saving/BinarySaveFormat.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Kestrow::Saving {

using engine::Json;

namespace {

// Builds the state from the CBOR reader's events, refusing whatever a save of ours never holds.
// Returning false stops the reader at once.
class StateBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) {
    // CBOR floats can encode infinity and NaN, so the reader may well deliver one here.
    if (!std::isfinite(v)) return Refuse("a number that is not finite");
    return Put(Json(v));
  }
  bool string(string_t& v) { return Put(Json(std::move(v))); }
  bool binary(binary_t&) { return Refuse("a byte string"); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  // The declared length is not trusted for anything (no reserve): a file may claim any size.
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  // A reason already set by Refuse is kept, as it says more than the reader's own message.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    if (problem_.empty()) problem_ = std::string("not CBOR (") + e.what() + ")";
    return false;
  }

  const std::string& problem() const { return problem_; }
  Json Take() { return std::move(root_); }

 private:
  bool Refuse(const char* what) {
    problem_ = std::string("holds ") + what;
    return false;
  }
  bool Put(Json value) {
    // With no container open the value is the whole document. A bare 5 becomes the root here and
    // is turned down later by ParseBinarySave's map check.
    if (stack_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Json& parent = *stack_.back();
    // A key that occurs twice in one map keeps its last value.
    if (parent.is_object()) parent[key_] = std::move(value);
    else parent.push_back(std::move(value));
    return true;
  }
  // Places the container in its parent before anything is read into it, so the keys inside may
  // overwrite key_ freely. The stack holds the address of the placed container, not of the
  // argument, which is moved from.
  bool Open(Json container) {
    if (int(stack_.size()) >= kMaxSaveDepth) return Refuse("nesting deeper than a save");
    Json* placed = nullptr;
    if (stack_.empty()) {
      root_ = std::move(container);
      placed = &root_;
    } else if (Json& parent = *stack_.back(); parent.is_object()) {
      placed = &(parent[key_] = std::move(container));
    } else {
      parent.push_back(std::move(container));
      placed = &parent.back();
    }
    stack_.push_back(placed);
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  Json root_;
  // Open containers, innermost last. Pointers stay valid: only the innermost one grows, and
  // the outer ones hold it by value already placed.
  std::vector<Json*> stack_;
  string_t key_;
  std::string problem_;
};

std::optional<Json> Fail(std::string* problem, std::string why) {
  if (problem) *problem = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<Json> ParseBinarySave(std::string_view bytes, std::string* problem) {
  // At least five bytes are needed: four of magic and one of version. Exactly five pass here, and
  // the empty body then fails in the CBOR reader.
  if (bytes.size() < kBinarySaveMagic.size() + 1 || bytes.substr(0, kBinarySaveMagic.size()) != kBinarySaveMagic)
    return Fail(problem, "not a Kestrow binary save");
  // Plain char may be signed: without the cast a byte of 200 could be reported as version -56.
  const auto version = static_cast<unsigned char>(bytes[kBinarySaveMagic.size()]);
  if (version != kBinarySaveVersion)
    return Fail(problem, "binary save version " + std::to_string(version) + ", this game reads " +
                             std::to_string(kBinarySaveVersion));
  std::string_view body = bytes.substr(kBinarySaveMagic.size() + 1);
  StateBuilder builder;
  // Strict: bytes after the one value are a fault too. Tags are refused by the reader itself.
  const bool ok = Json::sax_parse(body.begin(), body.end(), &builder, Json::input_format_t::cbor, /*strict=*/true);
  if (!ok) return Fail(problem, builder.problem().empty() ? "not CBOR" : builder.problem());
  Json state = builder.Take();
  if (!state.is_object()) return Fail(problem, "not a map at the top");
  return state;
}

std::string BinarySaveBytes(const Json& state) {
  std::string bytes(kBinarySaveMagic);
  bytes.push_back(char(kBinarySaveVersion));
  // Appends after the five header bytes already in the string.
  Json::to_cbor(state, bytes);
  return bytes;
}

bool IsStorableState(const Json& value, int depthLeft) {
  switch (value.type()) {
    case Json::value_t::binary:
    case Json::value_t::discarded:
      return false;
    case Json::value_t::number_float:
      return std::isfinite(value.get<double>());
    case Json::value_t::object:
    case Json::value_t::array:
      // Only containers use up depth. With depthLeft 2, [[1]] passes, since the number sits at 0
      // but is no container, while [[[]]] fails at its third array. StateBuilder::Open draws the
      // line at the same level.
      if (depthLeft <= 0) return false;
      for (const Json& item : value)
        if (!IsStorableState(item, depthLeft - 1)) return false;
      return true;
    default:
      return true;
  }
}

const SaveFormat kBinarySaveFormat = {".sav", ParseBinarySave, BinarySaveBytes};

}  // namespace Kestrow::Saving
