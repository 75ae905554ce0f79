/*
 * Checks text from its UTF-8 bytes to the recorded draw calls. The first test decodes strings
 * directly; the others put a Text on a canvas element, step one frame and read what the renderer
 * recorded. Font size and rectangle are expected to scale with the screen height.
 */
#include <gtest/gtest.h>

#include "engine/render/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using engine::Text;
using engine::TextAnchor;
using uitest::UiScene;

namespace {
// Plain literals: the sources are UTF-8, and u8"" would be char8_t.
const char* const kTurkish = "Dalga 3 — Başla! İğne ışık Şeker";
}

// The broken input is written as two adjacent literals because a hex escape would otherwise
// swallow the following b. The byte C5 expects a continuation byte; the b is not one, so it must
// survive as a letter of its own.
TEST(TextTest, TurkishLettersDecodeToTheirCodePoints) {
  std::vector<char32_t> cps = engine::DecodeUtf8("ş ğ ı İ Ş Ğ Ü ö ç —");
  std::vector<char32_t> letters;
  for (char32_t c : cps)
    if (c != U' ') letters.push_back(c);
  EXPECT_EQ(letters, (std::vector<char32_t>{0x15F, 0x11F, 0x131, 0x130, 0x15E, 0x11E, 0xDC, 0xF6, 0xE7, 0x2014}));
  // A broken byte becomes one replacement character and decoding goes on.
  EXPECT_EQ(engine::DecodeUtf8("a\xC5" "b\xFF"), (std::vector<char32_t>{U'a', 0xFFFD, U'b', 0xFFFD}));
  // A three-byte sequence cut off before its last byte gives one replacement for each of the two
  // bytes, not one for the pair.
  EXPECT_EQ(engine::DecodeUtf8("\xE2\x80"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
}

TEST(TextTest, DrawsTheExactUtf8WithItsStyleScaledToTheScreen) {
  for (int height : {1080, 720}) {
    SCOPED_TRACE(height);
    // Multiplying before dividing keeps the width whole: 720 * 16 / 9 is 1280. At that size s is
    // 2/3, so font size 54 becomes 36, width 600 becomes 400 and the top gap of 24 becomes 16.
    UiScene t(height * 16 / 9, height);
    engine::GameObject& o = t.Element("Wave", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {600, 110});
    Text& text = o.AddComponent<Text>();
    text.text = kTurkish;
    text.fontSize = 54;
    text.fitInside = false;  // the authored size exactly, even where it overflows
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1, 0.9f, 0.6f, 1};
    t.Frame();
    const auto* call = t.renderer.FindText(kTurkish);
    ASSERT_NE(call, nullptr);
    float s = float(height) / 1080;
    EXPECT_NEAR(call->fontSize, 54 * s, 1e-3f);
    EXPECT_EQ(call->font, Text::kDefaultFont);
    EXPECT_EQ(call->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(call->color, text.color);
    EXPECT_NEAR(call->rect.width, 600 * s, 0.01f);
    EXPECT_NEAR(call->rect.y, 24 * s, 0.01f);
  }
}

TEST(TextTest, ShadowIsDrawnFirstAndOffsetDownwards) {
  UiScene t;
  engine::GameObject& o = t.Element("Label", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 60});
  Text& text = o.AddComponent<Text>();
  text.text = "START";
  text.shadowColor = {0, 0, 0, 0.5f};
  text.shadowOffset = {0, -3};
  t.Frame();
  auto texts = t.renderer.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->color, text.shadowColor);
  EXPECT_EQ(texts[1]->color, text.color);
  // Canvas y points up and screen y points down, so an offset of -3 puts the shadow 3 pixels
  // further down the screen.
  EXPECT_NEAR(texts[0]->rect.y - texts[1]->rect.y, 3, 1e-3f);
}

TEST(TextTest, EmptyTextDrawsNothingAndTextTakesNoTouchesByDefault) {
  UiScene t;
  // Stretched over the whole canvas, so the point tested below lies inside the element and the
  // null result is not a plain miss.
  engine::GameObject& o = t.Element("Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  o.AddComponent<Text>();
  t.Frame();
  EXPECT_TRUE(t.renderer.Texts().empty());
  EXPECT_EQ(t.scene.System<engine::UiSystem>().HitTest({960, 540}), nullptr);
}
