// The settings window: tabs, the graphics choices (kept in the key-value store, applied only by
// apply, checked when read back), the sound sliders and mute buttons, the language chooser, and
// apply reaching only the active sub-panels.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Core/GraphicController.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Sound/AudioManager.h"
#include "game/UI/LanguageTranslator.h"
#include "game/UI/Settings/GraphicsPanel.h"
#include "game/UI/Settings/LanguagePanel.h"
#include "game/UI/Settings/SettingsPanel.h"
#include "game/UI/Settings/SoundPanel.h"
#include "tests/game/saving/SaveWorld.h"

namespace {

using engine::GameObject;
using Kestrow::Settings::GraphicsPanel;
using Kestrow::Settings::LanguagePanel;
using Kestrow::Settings::SettingsPanel;
using Kestrow::Settings::SoundPanel;
using Kestrow::UI::Languages;
using Q = GraphicsPanel::GraphicQuality;

constexpr float kFrame = 1.0f / 60;
// Both sides divide evenly by 2 and by 3 (1200 x 540 and 800 x 360), so no expected size depends
// on rounding.
constexpr int kNativeWidth = 2400, kNativeHeight = 1080;

// Asks for the default store on each call instead of keeping a reference, because one test binds
// the store again halfway through.
engine::KeyValueStore& Store() { return engine::DefaultKeyValueStore(); }

// The window as the scene holds it, closed until Open(): the controller with its graphics and
// language settings, the sound registry with one source per group, and the four tabs.
struct SettingsWorld {
  // The fields are initialised in the order they are declared, and most initialisers use an
  // earlier one: the scene, then an object, then its components. Moving a field above the one it
  // builds on would use a reference that is not bound yet. The scene also comes first so that it
  // is destroyed last.
  engine::Scene scene;
  GameObject& controllerObject = Tagged(scene.CreateObject("Game Controller"), "GameController");
  Kestrow::Core::ShowHideGameobjects& controller = controllerObject.AddComponent<Kestrow::Core::ShowHideGameobjects>();
  Kestrow::Core::GraphicController& graphics = controllerObject.AddComponent<Kestrow::Core::GraphicController>();
  Kestrow::Core::LanguageSettings& language = controllerObject.AddComponent<Kestrow::Core::LanguageSettings>();
  GameObject& audioObject = scene.CreateObject("Audio Manager");
  Kestrow::Sound::AudioManager& audio = audioObject.AddComponent<Kestrow::Sound::AudioManager>();
  engine::AudioSource& music = Source("Music");
  engine::AudioSource& gameplay = Source("Gameplay");
  engine::AudioSource& menu = Source("Menu");

  // Switched off before the panels are added, so they first become active in Open(), when the
  // constructor has already wired their buttons, sliders and texts.
  GameObject& window = Asleep(scene.CreateObject("Option Panel"));
  SettingsPanel& settings = window.AddComponent<SettingsPanel>();
  GameObject& soundObject = scene.CreateObject("Sound", &window);
  SoundPanel& sound = soundObject.AddComponent<SoundPanel>();
  GameObject& graphicsObject = scene.CreateObject("Graphics", &window);
  GraphicsPanel& graphicsPanel = graphicsObject.AddComponent<GraphicsPanel>();
  GameObject& languageObject = scene.CreateObject("Language", &window);
  LanguagePanel& languagePanel = languageObject.AddComponent<LanguagePanel>();
  GameObject& creditsObject = scene.CreateObject("Credits", &window);
  engine::Text& applyCaption = Text(window, "Apply caption");

  SettingsWorld() {
    Kestrow::RegisterGameTypes();
    // The tests read the screen size straight after an apply, with no frame in between, so size
    // requests must take hold at once. The screen is shared by the whole process, so each new
    // world also puts back the size an earlier test may have lowered.
    engine::Screen().SetDeferRequests(false);
    engine::Screen().SetNative(kNativeWidth, kNativeHeight);
    engine::Screen().SetSize(kNativeWidth, kNativeHeight);
    audio.musicSounds.sounds = {&music};
    audio.gameplaySounds.sounds = {&gameplay};
    audio.menuSounds.sounds = {&menu};

    settings.soundButton = &Button(window, "Sound tab");
    settings.graphicButton = &Button(window, "Graphics tab");
    settings.languageButton = &Button(window, "Language tab");
    settings.creditsButton = &Button(window, "Credits tab");
    settings.quitButton = &Button(window, "Quit");
    settings.applyButton = &Button(window, "Apply");
    settings.soundPanel = &soundObject;
    settings.graphicPanel = &graphicsObject;
    settings.languagePanel = &languageObject;
    settings.creditsPanel = &creditsObject;
    settings.focusPanel = &soundObject;

    sound.musicSlider = &Slider(soundObject, "Music");
    sound.gameplaySlider = &Slider(soundObject, "Gameplay");
    sound.menuSlider = &Slider(soundObject, "Menu");
    sound.musicButton = &Button(soundObject, "Music mute");
    sound.gameplayButton = &Button(soundObject, "Gameplay mute");
    sound.menuButton = &Button(soundObject, "Menu mute");

    graphicsPanel.qualityText = &Text(graphicsObject, "Quality");
    graphicsPanel.fpsText = &Text(graphicsObject, "FPS");
    graphicsPanel.plusButtonQuality = &Button(graphicsObject, "Quality +");
    graphicsPanel.minusButtonQuality = &Button(graphicsObject, "Quality -");
    graphicsPanel.plusButtonFPS = &Button(graphicsObject, "FPS +");
    graphicsPanel.minusButtonFPS = &Button(graphicsObject, "FPS -");
    graphicsPanel.positiveHitEffect = &Button(graphicsObject, "On");
    graphicsPanel.negativeHitEffect = &Button(graphicsObject, "Off");

    languagePanel.nextButton = &Button(languageObject, "Next");
    languagePanel.backButton = &Button(languageObject, "Back");
    languagePanel.languageText = &Text(languageObject, "Language");
    // English has to come first and Turkish second, as the content test demands; the chooser's
    // index 1 therefore means Turkish.
    languagePanel.languageStrings = {{Languages::English, "English"}, {Languages::Turkish, "Türkçe"}};
    auto& translator = window.AddComponent<Kestrow::UI::LanguageTranslator>();
    // The Turkish wording stands before the English one here, the other way round from the
    // language list above.
    translator.textData = {{&applyCaption, "UYGULA", "APPLY"}};
    // Gives the credits panel a first child, which the tabs test looks at to tell whether the tab
    // is open.
    Text(creditsObject, "Thanks");
    // One frame with the window still closed, so the controller's components are running before a
    // test reads the first resolution or the frame cap.
    Step();
  }

  // Tagged and Asleep hand back the object they were given, so they can wrap CreateObject inside a
  // field initialiser.
  static GameObject& Tagged(GameObject& o, const char* tag) {
    o.SetTag(tag);
    return o;
  }
  static GameObject& Asleep(GameObject& o) {
    o.SetActive(false);
    return o;
  }
  engine::AudioSource& Source(const char* name) {
    return scene.CreateObject(name, &audioObject).AddComponent<engine::AudioSource>();
  }
  // The image is added along with the button because ColourOf reads the mute colour from it and
  // does not check for a missing one.
  engine::Button& Button(GameObject& parent, const char* name) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<engine::Image>();
    return o.AddComponent<engine::Button>();
  }
  // Starts at 1, the full volume, so that setting 0.3 or 0 later is a real change of value.
  engine::Slider& Slider(GameObject& parent, const char* name) {
    auto& s = scene.CreateObject(name, &parent).AddComponent<engine::Slider>();
    s.interactable = true;
    s.SetValue(1);
    return s;
  }
  engine::Text& Text(GameObject& parent, const char* name) {
    return scene.CreateObject(name, &parent).AddComponent<engine::Text>();
  }
  // The frame after the activation lets the panels finish starting up before a test clicks or
  // reads anything.
  void Open() {
    window.SetActive(true);
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  int cap() { return scene.time().targetFrameRate; }
  static engine::Color ColourOf(engine::Button* b) { return b->GetComponent<engine::Image>()->color; }
};

// Quality goes round in a ring in both directions. The divisor runs against it: Low is 3, Medium 2
// and High 1, so High leaves the native size alone.
TEST(GraphicsPanel, QualityStepsBothWaysWithTheDivisor) {
  saving_test::SaveFolder folder;
  SettingsWorld w;
  w.Open();
  struct Case {
    Q from;
    bool up;
    Q to;
    int divisor;
    const char* english;
    const char* turkish;
  };
  const Case cases[] = {
      {Q::Low, true, Q::Medium, 2, "MEDIUM", "ORTA"},   {Q::Medium, true, Q::High, 1, "HIGH", "YÜKSEK"},
      {Q::High, true, Q::Low, 3, "LOW", "DÜŞÜK"},       {Q::Low, false, Q::High, 1, "HIGH", "YÜKSEK"},
      {Q::Medium, false, Q::Low, 3, "LOW", "DÜŞÜK"},    {Q::High, false, Q::Medium, 2, "MEDIUM", "ORTA"},
  };
  for (Languages language : {Languages::English, Languages::Turkish}) {
    // Set directly on the component, without an apply; the next click on a quality button has to
    // pick up the new language for its word.
    w.language.language = language;
    for (const Case& c : cases) {
      // Writing the field leaves the divisor and the word from the previous case in place, so the
      // click has to bring all three into line.
      w.graphicsPanel.graphicQuality = c.from;
      c.up ? w.graphicsPanel.plusButtonQuality->Click() : w.graphicsPanel.minusButtonQuality->Click();
      EXPECT_EQ(w.graphicsPanel.graphicQuality, c.to);
      EXPECT_EQ(w.graphicsPanel.graphicResolutionRate, c.divisor);
      EXPECT_EQ(w.graphicsPanel.qualityText->text, language == Languages::English ? c.english : c.turkish);
    }
  }
  // A value outside the enum falls through to the English word, even when Turkish is asked for.
  EXPECT_EQ(GraphicsPanel::ConvertText(Q(7), Languages::Turkish), "HIGH") << "anything else";
}

TEST(GraphicsPanel, FrameRateStepsBothWays) {
  saving_test::SaveFolder folder;
  SettingsWorld w;
  w.Open();
  struct Case {
    int from;
    bool up;
    int to;
  };
  // The ring is 30, 60, 90, 120. 45 is not on offer and steps as if it were 30: up to 60, down
  // round the end to 120.
  const Case cases[] = {{60, true, 90},   {90, true, 120}, {120, true, 30}, {30, true, 60},  {45, true, 60},
                        {60, false, 30},  {90, false, 60}, {120, false, 90}, {30, false, 120}, {45, false, 120}};
  for (const Case& c : cases) {
    w.graphicsPanel.targetFPS = c.from;
    c.up ? w.graphicsPanel.plusButtonFPS->Click() : w.graphicsPanel.minusButtonFPS->Click();
    EXPECT_EQ(w.graphicsPanel.targetFPS, c.to) << c.from << (c.up ? " up" : " down");
    EXPECT_EQ(w.graphicsPanel.fpsText->text, std::to_string(c.to));
  }
}

TEST(GraphicsPanel, FirstOpeningStoresTheDefaults) {
  saving_test::SaveFolder folder;
  SettingsWorld w;
  // Building the world writes nothing while the window is closed; the defaults reach the store
  // only through Open().
  EXPECT_FALSE(Store().HasKey("fps"));
  w.Open();
  EXPECT_EQ(Store().GetInt("fps"), 60);
  EXPECT_EQ(Store().GetInt("graphicResolutionRate"), 1);
  EXPECT_EQ(w.graphicsPanel.fpsText->text, "60");
  EXPECT_EQ(w.graphicsPanel.qualityText->text, "HIGH");
}

TEST(GraphicsPanel, OnlyApplyLowersTheResolutionAndRaisesTheCap) {
  saving_test::SaveFolder folder;
  SettingsWorld w;
  EXPECT_EQ(w.graphics.firstResolutionWidth, kNativeWidth);
  EXPECT_EQ(w.cap(), 60);
  w.Open();
  // The steps start from the default 60, so two clicks go through 90 to 120.
  w.graphicsPanel.plusButtonFPS->Click();
  w.graphicsPanel.plusButtonFPS->Click();  // 120
  w.graphicsPanel.plusButtonQuality->Click();  // High -> Low
  // Several frames, so that a per-frame update which leaked the pending choices to the screen or
  // the cap would show here.
  w.Step(5);
  EXPECT_EQ(engine::Screen().width(), kNativeWidth) << "nothing before apply";
  EXPECT_EQ(w.cap(), 60);
  EXPECT_EQ(Store().GetInt("fps"), 60);

  w.settings.applyButton->Click();
  // Low has divisor 3: 2400 x 1080 becomes 800 x 360.
  EXPECT_EQ(engine::Screen().width(), kNativeWidth / 3);
  EXPECT_EQ(engine::Screen().height(), kNativeHeight / 3);
  EXPECT_EQ(w.cap(), 120);
  EXPECT_EQ(Store().GetInt("fps"), 120);
  EXPECT_EQ(Store().GetInt("graphicResolutionRate"), 3);

  // A scene reload (a deleted game) starts from the display's size, not the lowered one.
  SettingsWorld again;
  again.Open();
  // Medium is neither the stored divisor 3 nor the default 1, so the width below has to come from
  // this choice. Measured from the native 2400 it is 1200; measured from the lowered 800 it would
  // be 400.
  again.graphicsPanel.graphicQuality = Q::Medium;
  again.graphicsPanel.SetQualityText();
  again.settings.ChangePreferences();
  EXPECT_EQ(engine::Screen().width(), kNativeWidth / 2);
}

TEST(GraphicsPanel, StoredValuesTheGameNeverOffersReadAsTheDefault) {
  struct Case {
    int divisor, fps;
    int readDivisor, readFps;
  };
  // The first three rows hold pairs that are not on offer, among them a divisor of 0, by which no
  // size can be divided. The last row is a valid pair and shows that the check does not simply
  // reset whatever is stored.
  for (Case c : {Case{0, 0, 1, 60}, Case{7, -30, 1, 60}, Case{-1, 1000, 1, 60}, Case{2, 90, 2, 90}}) {
    saving_test::SaveFolder folder;
    // Written before the world exists, as if left over from an earlier run, because the values are
    // read when the window opens.
    Store().SetInt("graphicResolutionRate", c.divisor);
    Store().SetInt("fps", c.fps);
    SettingsWorld w;
    engine::LogCapture log;
    w.Open();
    EXPECT_EQ(w.graphicsPanel.graphicResolutionRate, c.readDivisor) << c.divisor;
    EXPECT_EQ(w.graphicsPanel.targetFPS, c.readFps) << c.fps;
    EXPECT_EQ(Store().GetInt("graphicResolutionRate"), c.readDivisor) << "written back";
    EXPECT_EQ(Store().GetInt("fps"), c.readFps);
    // Applying must use the corrected values: the screen keeps a positive width and the cap
    // becomes the rate that was read, not the one first stored.
    w.settings.ChangePreferences();
    EXPECT_GT(engine::Screen().width(), 0);
    EXPECT_EQ(w.cap(), c.readFps);
  }
}

TEST(GraphicController, RefusesRatesBelowOne) {
  saving_test::SaveFolder folder;
  SettingsWorld w;
  engine::LogCapture log;
  // Two bad rates through two setters make the four warnings counted below, and neither the size
  // nor the cap moves.
  for (int bad : {0, -2}) {
    w.graphics.SetResolution(bad);
    w.graphics.SetFrame(bad);
  }
  EXPECT_EQ(engine::Screen().width(), kNativeWidth);
  EXPECT_EQ(w.cap(), 60);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

TEST(GraphicsPanel, HitFlashesStayOffAfterARestartAndAnApply) {
  saving_test::SaveFolder folder;
  {
    SettingsWorld w;
    w.Open();
    EXPECT_TRUE(w.graphicsPanel.positiveHitEffect->gameObject().activeSelf());
    // The two buttons take turns. The positive one is visible while the flashes are on, and
    // clicking it turns them off and brings up the negative one, which turns them on again.
    w.graphicsPanel.positiveHitEffect->Click();
    EXPECT_FALSE(w.graphicsPanel.positiveHitEffect->gameObject().activeSelf());
    EXPECT_TRUE(w.graphicsPanel.negativeHitEffect->gameObject().activeSelf());
    EXPECT_EQ(Store().GetString("isHitEffectAvailable"), "true") << "only apply stores the choice";
    w.settings.ChangePreferences();
    EXPECT_EQ(Store().GetString("isHitEffectAvailable"), "false");
  }
  engine::BindDefaultKeyValueStore(folder.path());  // the game started again
  SettingsWorld w;
  w.Open();
  EXPECT_FALSE(w.graphicsPanel.isEffectAvailable);
  EXPECT_TRUE(w.graphicsPanel.negativeHitEffect->gameObject().activeSelf());
  // Only the frame rate is touched here, yet apply stores the flash choice as well. It must write
  // the "false" it loaded on opening; a panel still holding its default would switch the flashes
  // back on.
  w.graphicsPanel.plusButtonFPS->Click();
  w.settings.ChangePreferences();  // applied for the frame rate
  EXPECT_EQ(Store().GetString("isHitEffectAvailable"), "false");
  w.graphicsPanel.negativeHitEffect->Click();
  w.settings.ChangePreferences();
  EXPECT_EQ(Store().GetString("isHitEffectAvailable"), "true");
}

TEST(SoundPanel, SlidersAndMuteButtonsSetTheirGroupsVolume) {
  saving_test::SaveFolder folder;
  SettingsWorld w;
  w.Open();
  const engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
  struct Case {
    const char* what;
    engine::Slider* slider;
    engine::Button* button;
    engine::AudioSource* group;
    bool touchesController;
  };
  // Only the music group also drives the controller's menu, war and boss volumes; for the other
  // two groups those must keep their value.
  const Case cases[] = {{"music", w.sound.musicSlider.get(), w.sound.musicButton.get(), &w.music, true},
                        {"gameplay", w.sound.gameplaySlider.get(), w.sound.gameplayButton.get(), &w.gameplay, false},
                        {"menu", w.sound.menuSlider.get(), w.sound.menuButton.get(), &w.menu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set afresh in each pass so that nothing carries over from the music pass. 0.9 differs from
    // all the values used below, so an unwanted write cannot go unnoticed.
    w.controller.menuSoundVolume = w.controller.warSoundVolume = w.controller.bossSoundVolume = 0.9f;
    c.slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(c.group->volume(), 0.3f);
    EXPECT_EQ(SettingsWorld::ColourOf(c.button), green);
    EXPECT_FLOAT_EQ(w.controller.menuSoundVolume, c.touchesController ? 0.3f : 0.9f);
    EXPECT_FLOAT_EQ(w.controller.warSoundVolume, c.touchesController ? 0.3f : 0.9f);
    EXPECT_FLOAT_EQ(w.controller.bossSoundVolume, c.touchesController ? 0.3f : 0.9f);

    c.button->Click();  // mute
    EXPECT_FLOAT_EQ(c.slider->value(), 0);
    EXPECT_FLOAT_EQ(c.group->volume(), 0);
    EXPECT_EQ(SettingsWorld::ColourOf(c.button), red);
    if (c.touchesController) EXPECT_FLOAT_EQ(w.controller.menuSoundVolume, 0) << "music started later stays silent";

    // The slider stood at 0.3 before the mute; unmuting gives 0.5 whatever it was.
    c.button->Click();  // unmute: half volume, not the old one
    EXPECT_FLOAT_EQ(c.slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(c.group->volume(), 0.5f);
    EXPECT_EQ(SettingsWorld::ColourOf(c.button), green);

    // Reached by dragging instead of the button, so the colour has to follow the slider's value
    // and not only the clicks.
    c.slider->SetValue(0);
    EXPECT_EQ(SettingsWorld::ColourOf(c.button), red) << "a slider at 0 reads as muted";
  }
}

TEST(LanguagePanel, ChooserWrapsAndApplyRetranslatesEverything) {
  saving_test::SaveFolder folder;
  SettingsWorld w;
  w.Open();
  LanguagePanel& panel = w.languagePanel;
  EXPECT_EQ(panel.languageText->text, "English");
  // With two languages the index goes 0 to 1 on back, then to 0 and again to 1 on the two clicks
  // on next, so both directions pass an end of the list.
  panel.backButton->Click();
  EXPECT_EQ(panel.languageText->text, "Türkçe") << "back from the first wraps to the last";
  panel.nextButton->Click();
  panel.nextButton->Click();
  EXPECT_EQ(panel.languageText->text, "Türkçe");
  EXPECT_EQ(w.language.language, Languages::English) << "nothing before apply";
  EXPECT_EQ(w.applyCaption.text, "APPLY");

  w.settings.applyButton->Click();
  // One apply has to set the language first and then refresh the texts, including the quality word
  // in a tab the player never touched.
  EXPECT_EQ(w.language.language, Languages::Turkish);
  EXPECT_EQ(w.applyCaption.text, "UYGULA");
  EXPECT_EQ(w.graphicsPanel.qualityText->text, "YÜKSEK") << "the quality word follows";

  // Opened again, the chooser starts on the language in use.
  w.window.SetActive(false);
  w.Open();
  EXPECT_EQ(panel.index, 1);
}

TEST(LanguagePanel, ContentNeedsEnglishThenTurkish) {
  struct Case {
    std::vector<Kestrow::Settings::LanguageStrings> strings;
    bool fine;
  };
  // The bad lists are an empty one, one without Turkish, and one with both languages in the wrong
  // order.
  const Case cases[] = {{{{Languages::English, "English"}, {Languages::Turkish, "Türkçe"}}, true},
                        {{}, false},
                        {{{Languages::English, "English"}}, false},
                        {{{Languages::Turkish, "Türkçe"}, {Languages::English, "English"}}, false}};
  for (const Case& c : cases) {
    engine::Scene scene;
    auto& panel = scene.CreateObject("Language").AddComponent<LanguagePanel>();
    panel.languageStrings = c.strings;
    std::vector<std::string> problems;
    panel.Validate(problems);
    EXPECT_EQ(problems.empty(), c.fine) << c.strings.size();
    // With an empty list there is no index to wrap to, and this panel has no label either; both
    // calls still have to return without touching an entry.
    panel.SetNextLanguage();  // never out of range, whatever the content
    panel.SetBackLanguage();
  }
}

TEST(SettingsPanel, TabsShowTheirOwnContentsAndApplyReachesOnlyActivePanels) {
  saving_test::SaveFolder folder;
  SettingsWorld w;
  w.Open();
  // Looks at the panel's first child, because a closed tab hides its contents while the panel
  // object itself stays active.
  auto shown = [](GameObject& panel) { return panel.transform().GetChild(0).gameObject().activeSelf(); };
  w.settings.graphicButton->Click();
  EXPECT_TRUE(shown(w.graphicsObject));
  EXPECT_FALSE(shown(w.soundObject));
  EXPECT_FALSE(shown(w.languageObject));
  EXPECT_FALSE(shown(w.creditsObject));
  EXPECT_TRUE(w.soundObject.activeSelf()) << "a closed tab's panel itself stays active";
  w.settings.creditsButton->Click();
  EXPECT_TRUE(shown(w.creditsObject));
  EXPECT_FALSE(shown(w.graphicsObject));

  // Apply with the language panel switched off: only the graphics choices act.
  w.languagePanel.SetNextLanguage();
  w.languageObject.SetActive(false);
  w.graphicsPanel.targetFPS = 90;
  w.settings.ChangePreferences();
  EXPECT_EQ(w.cap(), 90);
  EXPECT_EQ(w.language.language, Languages::English);

  // Quitting switches off the whole window, not just the open tab.
  w.settings.quitButton->Click();
  EXPECT_FALSE(w.window.activeSelf());
}

}  // namespace
