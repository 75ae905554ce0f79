// The linear JSON reader builds exactly the document the library's own reader builds.
#include "engine/core/JsonRead.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Writes an object with the members m0 to m(count - 1), each an array holding its number, followed
// by repeatedLast. Each generated member ends in a comma, so repeatedLast must not be empty. With
// 3 and "m1": 9 the text is {"m0": [0], "m1": [1], "m2": [2], "m1": 9}.
std::string ManyMembers(int count, const std::string& repeatedLast) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += "\"m" + std::to_string(i) + "\": [" + std::to_string(i) + "], ";
  return text + repeatedLast + "}";
}

TEST(JsonRead, BuildsTheSameDocumentAsTheLibrary) {
  const std::string texts[] = {
      R"({"a": 1, "b": 2.0, "c": 1e2, "d": -3, "e": 18446744073709551615, "f": "x", "g": null, "h": true})",
      R"({"z": {"y": [1, {"x": []}, {}]}, "a": []})",
      R"({"k": 1, "j": 2, "k": 3})",  // a repeated key: first place, last value
      R"([1, "two", [3]])",
      R"("text")",
      "  7  ",
      // Past the size at which members are indexed, with repeats before and after that point.
      ManyMembers(40, R"("m3": "again", "m30": {"n": 1})"),
      ManyMembers(3, R"("m1": 9)"),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    std::optional<Json> read = ReadJsonText(text, 64);
    ASSERT_TRUE(read);
    const Json expected = Json::parse(text);
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(read->dump(), expected.dump()) << "the same order too";
  }
}

TEST(JsonRead, RefusesWhatIsNotJsonOrTooDeep) {
  struct Case {
    std::string text;
    const char* problem;
  };
  // The texts fail for different reasons: no input, a missing brace, NaN, a number too large for a
  // double, a byte that is not valid UTF-8, text after the end of the value, and five levels
  // against a limit of four.
  const Case cases[] = {
      {"", "not valid JSON"},
      {R"({"a": 1)", "not valid JSON"},
      {R"({"a": NaN})", "not valid JSON"},
      {R"({"a": 1e400})", "not valid JSON"},
      {"{\"a\": \"\xff\"}", "not valid JSON"},
      {R"({"a": 1} x)", "not valid JSON"},
      {std::string(5, '[') + std::string(5, ']'), "nested too deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Declared inside the loop, so a message from an earlier case cannot satisfy a later one.
    std::string problem;
    EXPECT_FALSE(ReadJsonText(c.text, 4, &problem));
    EXPECT_EQ(problem, c.problem);
  }
  EXPECT_TRUE(ReadJsonText(std::string(4, '[') + std::string(4, ']'), 4)) << "the limit itself is fine";
}

TEST(JsonRead, MemberIndexReplacesInPlaceAndAppends) {
  Json object = Json::parse(R"({"a": 1, "b": 2})");
  JsonMemberIndex index(object);
  ASSERT_NE(index.Find("b"), nullptr);
  EXPECT_EQ(*index.Find("b"), 2);
  EXPECT_EQ(index.Find("c"), nullptr);
  index.Set("a", 10);
  index.Set("c", 3);
  // This must find the member that the line before appended; otherwise "c" would appear twice.
  index.Set("c", 30);
  EXPECT_EQ(object.dump(), R"({"a":10,"b":2,"c":30})");
  EXPECT_EQ(IndexMembers(object).at("c")->get<int>(), 30);
}

}  // namespace
}  // namespace engine
