// The player's text size: kept in the key-value store, checked when read back, applied to every
// text the canvas draws, and named in both languages.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageTestFolder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestScene.h"
#include "game/Core/LanguageSettings.h"
#include "game/UI/TextSizeSetting.h"

using Kestrow::UI::TextSizeSetting;

namespace {

// Binds the store to the test's own folder on construction but creates the setting only in Wake().
// Between the two a test can store a size or add texts, which the setting then meets in its first
// frame. The folder is passed in by the test, which must declare it first so that it outlives this
// world.
struct TextSizeWorld {
  explicit TextSizeWorld(const storage_test::TempFolder& folder) { engine::BindDefaultKeyValueStore(folder.path()); }
  TextSizeSetting& Wake() {
    engine::GameObject& o = ui.scene.CreateObject("GameController");
    language = &o.AddComponent<Kestrow::Core::LanguageSettings>();
    TextSizeSetting& setting = o.AddComponent<TextSizeSetting>();
    // The label is assigned before the first frame, so the setting can already write its caption
    // when that frame runs.
    setting.label = &ui.Element("Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {900, 100}).AddComponent<engine::Text>();
    ui.Frame();
    return setting;
  }
  uitest::UiScene ui;
  Kestrow::Core::LanguageSettings* language = nullptr;
};

}  // namespace

TEST(TextSizeSetting, TheStoredSizeIsCheckedAndAppliedFromTheFirstFrame) {
  struct Case {
    const char* why;
    bool stored;
    int value;
    float scale;
    bool warns;
  } cases[] = {
      {"a new player reads the authored sizes", false, 0, 1.0f, false},
      {"a stored choice holds after a restart", true, 150, 1.5f, false},
      {"a size the game does not offer falls back", true, 130, 1.0f, true},
      {"a hand-edited absurd value falls back", true, -400, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    storage_test::TempFolder folder;
    TextSizeWorld w(folder);
    // Has to come before Wake(), since the stored size is read during start-up.
    if (c.stored) engine::DefaultKeyValueStore().SetInt(TextSizeSetting::kKey, c.value);
    engine::LogCapture log;
    TextSizeSetting& setting = w.Wake();
    EXPECT_FLOAT_EQ(w.ui.scene.System<engine::UiSystem>().textScale(), c.scale);
    EXPECT_EQ(setting.percent(), int(c.scale * 100));
    // A missing value is the normal state of a new player and stays silent; only a stored size
    // that is not on offer warns, and just once.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1u : 0u);
  }
}

TEST(TextSizeSetting, EachTouchGoesToTheNextSizeStoresItAndEveryTextGrowsWithIt) {
  storage_test::TempFolder folder;
  TextSizeWorld w(folder);
  engine::Text& label = w.ui.Element("Title", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {1500, 200}).AddComponent<engine::Text>();
  label.text = "OPTIONS";
  label.fontSize = 40;
  TextSizeSetting& setting = w.Wake();
  EXPECT_EQ(setting.label->text, "Text size 100 %");

  // The sizes go round from 100 through 125 and 150 back to 100. At 125 the font of 40 is drawn at
  // 50, at 150 at 60.
  for (int expected : {125, 150, 100, 125}) {
    setting.Next();
    w.ui.Frame();
    EXPECT_EQ(engine::DefaultKeyValueStore().GetInt(TextSizeSetting::kKey), expected);
    const auto* drawn = w.ui.renderer.FindText("OPTIONS");
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->fontSize, 40.0f * float(expected) / 100.0f) << "a text with room grows fully";
  }
  // A refused size leaves the current one in force.
  EXPECT_FALSE(setting.SetPercent(175)) << "only the offered sizes";
  EXPECT_EQ(setting.percent(), 125);

  w.language->language = Kestrow::UI::Languages::Turkish;
  // Nothing tells the setting about the new language; the caption has to follow within one frame.
  w.ui.Frame();
  EXPECT_EQ(setting.label->text, "Yaz\u0131 boyutu %125") << "the percent sign goes first in Turkish";
}
