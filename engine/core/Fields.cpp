/*
 * Turns JSON values into declared fields. LoadDeclaredFields matches an object's members to
 * FieldInfo entries by name and calls their load, which ends in a FieldTraits Load such as the
 * Vec2 and Color ones here. Faults go to ctx.Error, not to a return value, and a rejected Vec2 or
 * Color keeps what it held before.
 */
#include "engine/core/Fields.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

std::string FieldLoadContext::PathString() const {
  std::string out;
  // Segments "body" and "0" give "/body/0"; with nothing pushed the result is "/".
  for (const auto& s : path_) out += "/" + s;
  return out.empty() ? "/" : out;
}

namespace detail {
bool IsComponentObject(const Object* o) { return dynamic_cast<const Component*>(o) != nullptr; }

std::string JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: return "nothing";
    // Covers the signed, unsigned and floating-point number kinds.
    default: return "a number";
  }
}
}  // namespace detail

void LoadDeclaredFields(void* target, const std::vector<FieldInfo>& fields, const Json& object,
                        FieldLoadContext& ctx, const std::vector<std::string_view>& ignoredKeys) {
  // The loop runs over the JSON members, not the declared fields, so a field the content leaves
  // out keeps its value.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
    auto f = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& fi) { return fi.name == key; });
    // Pushed before the lookup so that both an unknown key and a fault inside load are reported at
    // this member's path.
    ctx.Push(key);
    if (f == fields.end()) ctx.Error("unknown field '" + key + "'");
    else f->load(target, it.value(), ctx);
    ctx.Pop();
  }
}

namespace {
// `out` needs room for maxCount floats. On false it may be partly written, and count is left
// unset.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t& count) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  count = j.size();
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldTraits<Vec2>::Load(Vec2& v, const Json& j, FieldLoadContext& ctx) {
  float f[2];
  size_t n;
  if (ReadFloats(j, f, 2, 2, n)) { v = {f[0], f[1]}; return; }
  if (j.is_object() && j.size() == 2 && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
    v = {j["x"].get<float>(), j["y"].get<float>()};
    return;
  }
  ctx.Error("expected [x, y], got " + detail::JsonTypeName(j));
}

void FieldTraits<Color>::Load(Color& v, const Json& j, FieldLoadContext& ctx) {
  float f[4] = {1, 1, 1, 1};
  size_t n;
  if (ReadFloats(j, f, 3, 4, n)) {
    v = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
    return;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // Seven characters give three pairs, leaving alpha at 1; nine give four. In "#ff8000" the
      // second pair is "80": 8 * 16 + 0 = 128, about 0.502.
      for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) { ok = false; break; }
        c[i] = float(hi * 16 + lo) / 255.0f;
      }
      if (ok) { v = {c[0], c[1], c[2], c[3]}; return; }
    }
  }
  ctx.Error("expected a colour ([r, g, b, a] from 0 to 1 or \"#rrggbb\"), got " + detail::JsonTypeName(j));
}

}  // namespace engine
