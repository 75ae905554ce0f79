// The player's text size with the real font: the longest English and Turkish labels of the
// battle screen and its report stay inside their frames at 100, 125 and 150 %, as the phone
// draws them (844 x 390: about 0.4 screen pixels per canvas unit).
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "platform/PlatformTestSupport.h"

using platformtest::Offscreen;

namespace {

// Turns authored canvas units into screen pixels: a frame 160 units wide becomes 64 pixels.
constexpr float kPhonePixelsPerUnit = 0.4f;

struct Label {
  const char* where;
  const char* text;
  float width, height;  // the frame, canvas units
  float fontSize;       // authored
  bool wrap;
};

// The frames and sizes as authored (main scene, report panels); each the longest text it shows.
constexpr Label kLabels[] = {
    {"speed button", "1.5x", 84, 84, 30, false},
    {"boss bar label", "PATRON", 160, 36, 26, false},
    {"report title", "YEN\u0130LG\u0130", 820, 150, 84, false},
    {"report title", "VICTORY!", 820, 150, 84, false},
    {"report wave", "Dalga 1000 kaybedildi", 1100, 70, 46, false},
    {"report line label", "Enemies defeated", 420, 70, 40, false},
    {"text size button", "Yaz\u0131 boyutu %150", 540, 90, 44, false},
    {"auto-start button", "Otomatik dalga: KAPALI", 540, 90, 40, false},
    {"report figure", "+999.999K", 300, 70, 46, false},
    {"report line label", "Yenilen d\u00fc\u015fman", 420, 70, 40, false},
    {"damage title", "VER\u0130LEN HASAR", 640, 70, 38, false},
    {"damage row name", "\u015e\u00f6valye Enti", 310, 40, 30, false},
    {"coin sources", "ganimet 999.999K  \u00b7  dalga 999.999K  \u00b7  hediye 999.999K", 580, 44, 28, false},
    {"no damage", "Hi\u00e7bir karakter vurmad\u0131", 640, 60, 30, true},
};

}  // namespace

TEST(TextFitTest, TheLongestLabelsStayInsideTheirFramesAtEveryTextSize) {
  Offscreen o;
  // The scale enlarges the requested font but not the frame, so the larger steps test the
  // shrinking hardest.
  for (float scale : {1.0f, 1.25f, 1.5f}) {
    for (const Label& l : kLabels) {
      SCOPED_TRACE(std::string(l.where) + " \"" + l.text + "\" at " + std::to_string(int(scale * 100)) + " %");
      engine::Text text;
      text.text = l.text;
      text.font = "DejaVuSans-Bold.ttf";
      text.wrap = l.wrap;
      engine::Rect box{0, 0, l.width * kPhonePixelsPerUnit, l.height * kPhonePixelsPerUnit};
      // The boss bar label at 150 % asks for 26 * 0.4 * 1.5 = 15.6 pixels in a frame 36 * 0.4 =
      // 14.4 pixels high.
      float requested = l.fontSize * kPhonePixelsPerUnit * scale;
      float size = text.FittedSize(*o.renderer, box, requested);
      EXPECT_LE(size, requested);
      // The floor is relative to the enlarged request: of those 15.6 pixels at least 6.24 must
      // remain.
      EXPECT_GE(size, requested * 0.4f) << "shrunk so far it could not be read";
      engine::TextStyle style;
      style.font = text.font;
      style.size = size;
      style.wrap = l.wrap;
      // Measures again at the returned size, with the same font and wrapping, so the result does
      // not rest on FittedSize's own arithmetic.
      engine::Vec2 need = o.renderer->MeasureText(l.text, style, box.width);
      EXPECT_LE(need.x, box.width);
      EXPECT_LE(need.y, box.height);
    }
  }
}

TEST(TextFitTest, AFittingTextKeepsItsSizeAndOneThatDoesNotShrinksOnlyAsMuchAsNeeded) {
  Offscreen o;
  engine::Text text;
  text.text = "1.5x";
  text.font = "DejaVuSans-Bold.ttf";
  text.wrap = false;
  engine::Rect roomy{0, 0, 400, 100};
  EXPECT_FLOAT_EQ(text.FittedSize(*o.renderer, roomy, 40), 40) << "room to spare: the authored size";
  // Only the width is tight here; the height is the same as in the roomy box, so any shrinking
  // comes from the width.
  engine::Rect tight{0, 0, 40, 100};
  float size = text.FittedSize(*o.renderer, tight, 40);
  EXPECT_LT(size, 40);
  engine::TextStyle style;
  style.font = text.font;
  // Bounds the shrinking from the other side: if 18 were returned, the text at 20 would have to be
  // wider than the 40 pixel box. Without this a needlessly tiny size would pass too.
  style.size = size + 2;
  EXPECT_GT(o.renderer->MeasureText(text.text, style, 0).x, 40) << "two pixels more would not fit";
  // Changes the shared text object, so it comes after the checks that rely on fitting. The tight
  // box that forced a smaller size above now gives back the full 40.
  text.fitInside = false;
  EXPECT_FLOAT_EQ(text.FittedSize(*o.renderer, tight, 40), 40) << "fitting can be switched off";
}
