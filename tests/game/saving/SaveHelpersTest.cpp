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
    std::string name;
    bool valid;
  };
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
      {"kay\xc4\xb1t", false},  // non-ASCII letters are refused too
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidSaveName(c.name), c.valid) << Json(c.name).dump();
}

TEST(JsonStatics, VectorsRoundTripAndBadMembersReadAsZero) {
  Vector3 v{1.5f, -2.25f, 1e-3f};
  EXPECT_EQ(JsonStatics::ToToken(v), Json::parse(R"({"x": 1.5, "y": -2.25, "z": 0.0010000000474974513})"));
  EXPECT_EQ(JsonStatics::ToVector3(Json::parse(JsonStatics::ToToken(v).dump())), v);

  struct Case {
    const char* json;
    Vector3 expected;
  };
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
