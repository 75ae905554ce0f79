/*
 * Checks two small helpers without a scene or a save folder: the filter on save names, and the
 * conversion of a three-float vector to JSON and back. Each test walks a table and compares one
 * result per row, so a new rule needs just a new row. Nothing is shared between the two tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/Saving/JsonStatics.h"
#include "game/Saving/SaveName.h"

namespace {

using engine::Json;
using Kestrow::Saving::IsValidSaveName;
using Kestrow::Saving::Vector3;
namespace JsonStatics = Kestrow::Saving::JsonStatics;

TEST(SaveName, OnlyPlainNamesPass) {
  struct Case {
    // A std::string rather than a char pointer, so that the row with a zero byte in the middle
    // reaches the filter at its full three bytes.
    std::string name;
    bool valid;
  };
  // The length limit counts letters, not bytes: 64 two-byte letters make 128 bytes and pass, 65
  // fail just as 65 ASCII letters do.
  const Case cases[] = {
      {"", true},
      {"Slot 1", true},
      {"a-b_c", true},
      {std::string(64, 'z'), true},
      {std::string(65, 'z'), false},
      {"..", false},
      {".", false},
      {"../save", false},
      {"a/b", false},
      {"a\\b", false},
      {"C:save", false},
      {std::string("a\0b", 3), false},
      {"a\nb", false},
      {"\x7f", false},
      {"save.json", false},
      // Letters beyond ASCII, as well-formed UTF-8: Turkish, other Latin, Greek, Cyrillic.
      {"kay\xc4\xb1t-\xc5\x9f", true},
      {"\xc3\x87\xc4\x9e\xc4\xb0\xc3\x96\xc5\x9e\xc3\x9c \xc3\xa9\xce\xb1\xd0\x96", true},
      {[] { std::string s; for (int i = 0; i < 64; ++i) s += "\xc5\x9f"; return s; }(), true},
      {[] { std::string s; for (int i = 0; i < 65; ++i) s += "\xc5\x9f"; return s; }(), false},
      {"\xc0\xaf", false},          // an overlong '/'
      {"\xc0\xae\xc0\xae", false},  // an overlong ".."
      {"kay\xc4", false},            // cut off
      {"\xb1", false},               // a stray continuation byte
      {"\xc2\x85", false},           // a C1 control character
      {"\xc3\x97", false},           // the sign ×
      {"e\xcc\x81", false},          // a combining accent
      {"\xe2\x82\xac", false},       // three bytes: the euro sign
      {"\xef\xbc\x8f", false},       // the full-width solidus
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidSaveName(c.name), c.valid) << Json(c.name).dump();
}

TEST(JsonStatics, VectorsRoundTripAndBadMembersReadAsZero) {
  // 1.5 and -2.25 are exact in binary but 1e-3f is not, so its JSON number shows the float widened
  // to a double. Narrowing that double gives the same float, which is why exact equality holds.
  Vector3 v{1.5f, -2.25f, 1e-3f};
  EXPECT_EQ(JsonStatics::ToToken(v), Json::parse(R"({"x": 1.5, "y": -2.25, "z": 0.0010000000474974513})"));
  EXPECT_EQ(JsonStatics::ToVector3(Json::parse(JsonStatics::ToToken(v).dump())), v);

  struct Case {
    const char* json;
    Vector3 expected;
  };
  // Each member falls back to zero by itself: a missing y leaves x and z intact. 1e300 is a valid
  // double but does not fit a float.
  const Case cases[] = {
      {R"({"x": 1, "z": 3})", {1, 0, 3}},
      {R"({"y": "2", "z": true})", {0, 0, 0}},
      {R"({"x": 1e300})", {0, 0, 0}},
      {R"([1, 2, 3])", {0, 0, 0}},
      {R"(7)", {0, 0, 0}},
      {R"(null)", {0, 0, 0}},
  };
  engine::LogCapture log;
  for (const Case& c : cases) EXPECT_EQ(JsonStatics::ToVector3(Json::parse(c.json)), c.expected) << c.json;
}

}  // namespace
