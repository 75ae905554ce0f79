// The language: its save record, and fixed texts that follow it on screen and in panels
// opened later.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/Core/LanguageSettings.h"
#include "game/UI/LanguageTranslator.h"

using engine::Json;
using Kestrow::Core::LanguageSettings;
using Kestrow::UI::Languages;
using Kestrow::UI::LanguageTranslator;

namespace {

constexpr float kFrame = 1.0f / 60;

// The scene is declared before settings, whose initialiser creates its object in it.
struct LanguageWorld {
  engine::Scene scene;
  LanguageSettings& settings = scene.CreateObject("GameController").AddComponent<LanguageSettings>();

  // A panel with one translated text, "Pause" / "Duraklat".
  // Built asleep, like a panel in the scene file, then woken if `active`.
  engine::Text& MakePanel(const char* name, bool active) {
    engine::GameObject& panel = scene.CreateObject(name);
    // The panel sleeps until the translator has its textData, so the first waking already finds
    // the text to fill.
    panel.SetActive(false);
    engine::Text& text = scene.CreateObject("title", &panel).AddComponent<engine::Text>();
    auto& translator = panel.AddComponent<LanguageTranslator>();
    // The order is text, Turkish, English; swapping the strings would swap the languages on
    // screen.
    translator.textData = {{&text, "Duraklat", "Pause"}};
    panel.SetActive(active);
    return text;
  }
};

struct RestoreCase {
  const char* why;
  const char* state;  // nullptr: the member is missing
  Languages before, after;
};

class LanguageRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(LanguageRestore, OnlyExactlyTurkishRestoresTurkish) {
  const RestoreCase& c = GetParam();
  LanguageWorld w;
  // In the first four cases the language before differs from the one expected, so they pass only
  // if the restore changes it.
  w.settings.language = c.before;
  w.scene.Step(kFrame);
  // A missing member means the restore is never called, so the language set above has to survive.
  if (c.state) w.settings.RestoreFromJToken(Json::parse(c.state));
  EXPECT_EQ(w.settings.GetCurrentLanguage(), c.after) << c.why;
}

// The raw literals keep their quotes because the state is parsed as JSON: with quotes it is a
// string, while 5 is a number.
INSTANTIATE_TEST_SUITE_P(
    Language, LanguageRestore,
    ::testing::Values(RestoreCase{"Turkish", R"("Turkish")", Languages::English, Languages::Turkish},
                      RestoreCase{"English", R"("English")", Languages::Turkish, Languages::English},
                      RestoreCase{"lower case is not the name", R"("turkish")", Languages::Turkish, Languages::English},
                      RestoreCase{"a number", "5", Languages::Turkish, Languages::English},
                      RestoreCase{"a missing member leaves it", nullptr, Languages::Turkish, Languages::Turkish}));

TEST(Language, TheRecordIsTheName) {
  LanguageWorld w;
  // The record is a bare JSON string, and a fresh LanguageSettings starts in English.
  EXPECT_EQ(w.settings.CaptureAsJToken(), Json("English"));
  w.settings.SetActiveLanguage(Languages::Turkish);
  EXPECT_EQ(w.settings.CaptureAsJToken(), Json("Turkish"));
}

TEST(Language, APanelOpenedFirstAfterASwitchShowsTheNewLanguage) {
  LanguageWorld w;
  engine::Text& hud = w.MakePanel("HUD", true);
  engine::Text& pause = w.MakePanel("PausePanel", false);
  w.scene.Step(kFrame);
  EXPECT_EQ(hud.text, "Pause");

  w.settings.SetActiveLanguage(Languages::Turkish);
  Kestrow::UI::TranslateEveryTranslator(w.scene);
  EXPECT_EQ(hud.text, "Duraklat") << "a text on screen follows the switch at once";
  // The parent of the text is the sleeping panel. No step follows, so waking the panel must itself
  // translate the text.
  pause.gameObject().parent()->SetActive(true);
  EXPECT_EQ(pause.text, "Duraklat");
}

TEST(Language, ARestoreThatChangesTheLanguageRetranslatesWhatIsShowing) {
  // The battle canvas wakes and translates before the save is read.
  LanguageWorld w;
  engine::Text& hud = w.MakePanel("HUD", true);
  w.scene.Step(kFrame);
  ASSERT_EQ(hud.text, "Pause");
  // Nothing calls TranslateEveryTranslator here, so the restore has to update the visible text on
  // its own, in both directions.
  w.settings.RestoreFromJToken(Json("Turkish"));
  EXPECT_EQ(hud.text, "Duraklat");
  w.settings.RestoreFromJToken(Json("English"));
  EXPECT_EQ(hud.text, "Pause");
}

}  // namespace
