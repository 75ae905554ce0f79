// Themes: the boss and theme-enemy draws, the saved theme and its restore at start, the theme panel
// and the clouds. A small battlefield built in code: a background, a tower, the controller with
// its ThemeSettings, two cloud holders and four themes with pictures, skins, bosses and enemies.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/BackgroundData.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Item/ItemSO.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Theme/CloudControl.h"
#include "game/Theme/ThemeSettings.h"
#include "game/UI/Settings/ThemePanel.h"

namespace {

using engine::GameObject;
using engine::Json;
using Kestrow::BackgroundData;
using Kestrow::Settings::ThemePanel;
using Kestrow::Theme::CloudControl;
using Kestrow::Theme::ThemeSettings;
using Kestrow::Theme::ThemeType;

constexpr float kFrame = 1.0f / 60;
// Indexed by ThemeType cast to int, so the order must stay Forest 0, Dark 1, Snow 2, Sugar 3.
// ThemeOf searches template names for the same words.
const char* const kNames[] = {"forest", "dark", "snow", "sugar"};

// The database is declared first because the asset references below are created from it in their
// initialisers. Members are destroyed in reverse order, so the scene goes before the database
// whose templates it uses.
struct ThemeWorld {
  engine::AssetDatabase db;
  engine::Scene scene;
  BackgroundData& themes = db.CreateAsset<BackgroundData>("themes");
  Kestrow::Stats::InfinitiveStats& wave5 = db.CreateAsset<Kestrow::Stats::InfinitiveStats>("power5");
  Kestrow::Stats::InfinitiveStats& wave10 = db.CreateAsset<Kestrow::Stats::InfinitiveStats>("power10");
  std::map<std::string, GameObject*> clouds;  // theme -> cloud template
  GameObject* background = nullptr;
  GameObject* tower = nullptr;
  GameObject* controllerObject = nullptr;
  GameObject* cloudObject = nullptr;

  // `controllerAwake` false: the controller's object is created asleep, as when the save is read
  // before it wakes.
  explicit ThemeWorld(bool controllerAwake = true) {
    Kestrow::RegisterGameTypes();
    db.Attach(scene);
    // A fixed seed makes the draws in every test repeatable.
    engine::Random().Seed(11);
    themes.backgroundTypes.resize(4);
    for (int i = 0; i < 4; ++i) {
      auto& t = themes.backgroundTypes[size_t(i)];
      t.themeName = kNames[i];
      auto& picture = db.CreateAsset<Kestrow::Item::ItemSO>(std::string("pictures/") + kNames[i]);
      picture.itemSprite = std::string("backgrounds/") + kNames[i] + ".svg";
      auto& skin = db.CreateAsset<Kestrow::Item::ItemSO>(std::string("skins/") + kNames[i]);
      skin.itemSprite = std::string("tower/") + kNames[i] + ".svg";
      t.theme = &picture;
      t.towerSkin = &skin;
      for (int b = 0; b < 2; ++b) {
        // The name joins folder, theme and index, for example bosses/snow0, so a test can tell
        // from a drawn boss which theme it came from.
        GameObject& boss = db.CreateTemplate(std::string("bosses/") + kNames[i] + std::to_string(b));
        // The wave test reads the power asset from this component on the template itself.
        boss.AddComponent<Kestrow::Stats::BaseStats>();
        t.bosses.push_back({&boss, 50});
      }
      for (int e = 0; e < 3; ++e) t.themeEnemies.emplace_back(&db.CreateTemplate(std::string("enemies/") + kNames[i] + std::to_string(e)));
    }
    // Forest has no cloud template of its own; it shows the snow one, as the panel test checks.
    for (const char* name : {"snow", "dark", "sugar"}) clouds[name] = &db.CreateTemplate(std::string("clouds/") + name);

    background = &scene.CreateObject("Sky");
    background->SetTag("BackgroundImage");
    background->AddComponent<engine::SpriteRenderer>().sprite = "backgrounds/forest.svg";
    tower = &scene.CreateObject("Tower");
    tower->SetTag("Tower");
    // None of the theme skins uses this picture, so a skin change is visible in whichever theme is
    // applied first.
    tower->AddComponent<engine::SpriteRenderer>().sprite = "tower/tower.svg";

    controllerObject = &scene.CreateObject("Game Controller");
    controllerObject->SetTag("GameController");
    // Put to sleep before any component is added, so ThemeSettings does not wake until a test
    // activates the object.
    if (!controllerAwake) controllerObject->SetActive(false);
    controllerObject->AddComponent<Kestrow::Core::ShowHideGameobjects>();
    auto& settings = controllerObject->AddComponent<ThemeSettings>();
    settings.backgroundData = &themes;
    // The order matters: the asset for wave 5 comes first, the one for wave 10 second.
    settings.bossPowerData = {&wave5, &wave10};
  }

  ThemeSettings& settings() const { return *controllerObject->GetComponent<ThemeSettings>(); }
  std::string picture() const { return background->GetComponent<engine::SpriteRenderer>()->sprite; }
  std::string towerPicture() const { return tower->GetComponent<engine::SpriteRenderer>()->sprite; }

  // Both layers hang under one cloud object and travel from x = 10 towards x = -10. Clouds appear
  // in the holders only after the scene has stepped, so tests call Step before looking at them.
  CloudControl& AddClouds() {
    cloudObject = &scene.CreateObject("Clouds");
    auto& c = cloudObject->AddComponent<CloudControl>();
    c.cloud1 = &scene.CreateObject("Layer 1", cloudObject);
    c.cloud2 = &scene.CreateObject("Layer 2", cloudObject);
    c.snowCloud = clouds["snow"];
    c.darkCloud = clouds["dark"];
    c.sugarCloud = clouds["sugar"];
    c.cloudSpeed = 2;
    c.startingPoint = {10, 1};
    c.targetPointX = -10;
    return c;
  }
  // The clouds each holder shows, by template name (children on their way out do not count).
  static std::vector<std::string> Shown(const GameObject& holder) {
    std::vector<std::string> names;
    // A replaced cloud can still be listed as a child after it was marked for destruction, so
    // those are skipped to leave what the player would see.
    for (GameObject* child : holder.transform().children())
      if (!child->destroyPending()) names.push_back(child->name());
    return names;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
};

// Which theme a boss template belongs to, from its name ("bosses/dark1" -> "dark").
std::string ThemeOf(const GameObject* boss) {
  // A null boss becomes "none", which contains no theme name and so comes back unchanged. That
  // keeps a failed comparison readable instead of crashing on the name.
  std::string name = boss ? boss->name() : "none";
  for (const char* theme : kNames)
    if (name.find(theme) != std::string::npos) return theme;
  return name;
}

TEST(ThemeSettings, ForestBattlesDrawOnlyForestBosses) {
  ThemeWorld w;
  w.Step();
  // No theme has been set here, so this also relies on Forest being the active theme of a fresh
  // ThemeSettings.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(ThemeOf(w.settings().GetBoss()), "forest");
}

TEST(ThemeSettings, ThemedBattlesGetTheirOwnBossOnlyAboveFifty) {
  ThemeWorld w;
  w.Step();
  w.settings().SetActiveTheme(ThemeType::Snow);
  int own = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    // The same draws by hand: a roll from 0 to 99, then the entry.
    engine::Random().Seed(seed);
    // Strictly above 50 means 51 to 99, which is 49 of the 100 possible rolls. A roll of exactly
    // 50 still gives a Forest boss.
    const bool expectOwn = engine::Random().Range(0, 100) > 50;
    // Seeding again with the same value replays the roll just predicted. This only works while the
    // theme roll is the first number GetBoss draws; another draw placed before it would shift the
    // sequence and fail the test.
    engine::Random().Seed(seed);
    const std::string got = ThemeOf(w.settings().GetBoss());
    ASSERT_EQ(got, expectOwn ? "snow" : "forest") << "seed " << seed;
    own += expectOwn;
  }
  // About 49 percent of 300 seeds is 147, so the wide bounds only make sure that both outcomes
  // were really exercised.
  EXPECT_GT(own, 100);
  EXPECT_LT(own, 200);
}

TEST(ThemeSettings, MissingBossListsFallBackToForestOrNone) {
  ThemeWorld w;
  w.Step();
  w.settings().SetActiveTheme(ThemeType::Dark);
  // Index 1 is Dark. Whatever the roll says, an empty list must lead to a Forest boss.
  w.themes.backgroundTypes[1].bosses.clear();
  for (int i = 0; i < 50; ++i) ASSERT_EQ(ThemeOf(w.settings().GetBoss()), "forest") << "no Dark bosses";
  // Only Forest and Dark remain, so Sugar's index 3 now lies past the end of the list and GetBoss
  // has to cope with that.
  w.themes.backgroundTypes.resize(2);
  w.settings().SetActiveTheme(ThemeType::Sugar);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(ThemeOf(w.settings().GetBoss()), "forest") << "no Sugar theme at all";
  // With Forest's own list empty there is nothing left to fall back to, and the result is null.
  w.themes.backgroundTypes[0].bosses.clear();
  EXPECT_EQ(w.settings().GetBoss(), nullptr) << "the spawner goes on without a boss";
}

TEST(ThemeSettings, BossPowerOfWavesFiveAndTenStaysOnTheTemplate) {
  ThemeWorld w;
  w.Step();
  auto& controller = *w.controllerObject->GetComponent<Kestrow::Core::ShowHideGameobjects>();
  // With a single boss left every draw returns the same template, so the stats pointer taken below
  // is the one each GetBoss call works on.
  w.themes.backgroundTypes[0].bosses.resize(1);
  auto* stats = w.themes.backgroundTypes[0].bosses[0].boss->GetComponent<Kestrow::Stats::BaseStats>();
  struct Case {
    int wawe;
    Kestrow::Stats::InfinitiveStats* expected;
  };
  // The cases run in order on one template. Wave 3 comes first, while no power asset has been
  // stored; at wave 7 the template already holds power5 from wave 5 and must still hold it, and
  // wave 15 likewise keeps power10.
  for (Case c : {Case{3, nullptr}, Case{5, &w.wave5}, Case{7, &w.wave5}, Case{10, &w.wave10}, Case{15, &w.wave10}}) {
    // The spawner index counts from zero, so wave 5 is index 4.
    controller.currentEnemySpawnerIndex = c.wawe - 1;
    w.settings().GetBoss();
    EXPECT_EQ(stats->infinitiveData, c.expected) << "wave " << c.wawe;
  }
}

TEST(ThemeSettings, ThemeEnemiesFavourEarlyEntriesAndAlwaysEnd) {
  ThemeWorld w;
  w.Step();
  std::map<std::string, int> counts;
  // The name is the last part of the template path: enemies/forest0 is counted as forest0.
  for (int i = 0; i < 3000; ++i) ++counts[w.settings().GetThemeEnemy()->name()];
  EXPECT_GT(counts["forest0"], counts["forest1"]);
  EXPECT_GT(counts["forest1"], counts["forest2"]);
  // A key that was never drawn reads as 0 from the map, so an entry that cannot be reached fails
  // here.
  EXPECT_GT(counts["forest2"], 0);

  // More than 100 entries: a threshold of 100 / 150 = 0 would never take one.
  auto& list = w.themes.backgroundTypes[0].themeEnemies;
  // The list is a reference into the active Forest theme, so changing it changes what the next
  // GetThemeEnemy call picks from.
  list.clear();
  for (int i = 0; i < 150; ++i) list.emplace_back(&w.db.CreateTemplate("many/" + std::to_string(i)));
  EXPECT_NE(w.settings().GetThemeEnemy(), nullptr);

  list.clear();
  // The capture starts before the call so that it sees the warning given for an empty list.
  engine::LogCapture log;
  EXPECT_EQ(w.settings().GetThemeEnemy(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no theme enemies"));
}

struct RestoreCase {
  const char* state;
  ThemeType theme;
};

TEST(ThemeSettings, RestoresTheNamedThemeAndUnknownNamesAsForest) {
  // Only the exact enum name counts: lower case, a number and a missing member all end as Forest.
  const RestoreCase cases[] = {
      {R"({"activeTheme": "Dark"})", ThemeType::Dark},   {R"({"activeTheme": "Snow"})", ThemeType::Snow},
      {R"({"activeTheme": "Sugar"})", ThemeType::Sugar}, {R"({"activeTheme": "dark"})", ThemeType::Forest},
      {R"({"activeTheme": 1})", ThemeType::Forest},      {R"({})", ThemeType::Forest},
  };
  for (const RestoreCase& c : cases) {
    ThemeWorld w;
    // Starting from Sugar shows that a Forest result comes from the restore and is not just the
    // default left in place.
    w.settings().activeTheme = ThemeType::Sugar;
    w.settings().RestoreFromJToken(Json::parse(c.state));
    EXPECT_EQ(w.settings().GetActiveTheme(), c.theme) << c.state;
    // No step runs in between, so the restore itself must have changed the background.
    EXPECT_EQ(w.picture(), std::string("backgrounds/") + kNames[int(c.theme)] + ".svg") << c.state;
    // Capturing writes the theme that is now active, so an unknown name is saved back as "Forest"
    // and not as it was read.
    EXPECT_EQ(w.settings().CaptureAsJToken(), Json({{"activeTheme", engine::EnumToString(c.theme)}}));
  }
}

TEST(ThemeSettings, RestoringDarkAtStartShowsDarkWithoutRaisingThemeChanged) {
  for (bool controllerAwake : {true, false}) {
    SCOPED_TRACE(controllerAwake ? "controller awake" : "restored before the controller wakes");
    ThemeWorld w(controllerAwake);
    int raised = 0;
    // Subscribed before the restore, so a raise during it would be counted too.
    w.settings().themeChanged.Subscribe([&raised] { ++raised; });
    w.settings().RestoreFromJToken(Json::parse(R"({"activeTheme": "Dark"})"));
    EXPECT_EQ(w.picture(), "backgrounds/dark.svg");
    // This wakes the controller in the second pass and changes nothing in the first, where it is
    // already active.
    w.controllerObject->SetActive(true);
    // The clouds are added after the restore and no themeChanged follows, so they must ask for the
    // active theme when they start. Waiting for the event alone would leave them without the dark
    // clouds.
    CloudControl& clouds = w.AddClouds();
    w.Step();
    EXPECT_EQ(ThemeWorld::Shown(*clouds.cloud1), std::vector<std::string>{"dark"});
    EXPECT_EQ(ThemeWorld::Shown(*clouds.cloud2), std::vector<std::string>{"dark"});
    EXPECT_EQ(raised, 0);
  }
}

TEST(ThemeSettings, RestoringWithoutABackgroundSetsTheThemeAndSaysSo) {
  ThemeWorld w;
  w.scene.Destroy(*w.background);
  w.Step();
  ThemeSettings& settings = w.settings();
  // The step above has removed the tagged object; clearing this field as well leaves the restore
  // no background to use, neither stored nor found by tag.
  settings.background = nullptr;
  engine::LogCapture log;
  settings.RestoreFromJToken(Json::parse(R"({"activeTheme": "Snow"})"));
  // The missing picture costs only a warning: the theme is still set, so a later capture keeps the
  // player's choice.
  EXPECT_EQ(settings.GetActiveTheme(), ThemeType::Snow);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BackgroundImage"));
}

// The panel as authored: four previews and captions (Forest shown), buttons, an apply caption.
ThemePanel& MakePanel(ThemeWorld& w) {
  GameObject& panel = w.scene.CreateObject("Theme Panel");
  // The panel sleeps while its fields are filled in, so it first wakes with every image and text
  // in place.
  panel.SetActive(false);
  auto& p = panel.AddComponent<ThemePanel>();
  p.backgroundData = &w.themes;
  // Pointers to the panel's own handles, in the order of kNames, let one loop create the objects
  // and fill the named fields.
  engine::Handle<engine::Image>* images[] = {&p.forestImage, &p.darkImage, &p.snowImage, &p.sugarImage};
  engine::Handle<engine::Text>* texts[] = {&p.forestText, &p.darkText, &p.snowText, &p.sugarText};
  for (int i = 0; i < 4; ++i) {
    GameObject& image = w.scene.CreateObject(std::string(kNames[i]) + " image", &panel);
    image.AddComponent<engine::Image>().sprite = std::string("backgrounds/") + kNames[i] + ".svg";
    GameObject& text = w.scene.CreateObject(std::string(kNames[i]) + " text", &panel);
    text.AddComponent<engine::Text>();
    image.SetActive(i == 0);
    text.SetActive(i == 0);
    *images[i] = image.GetComponent<engine::Image>();
    *texts[i] = text.GetComponent<engine::Text>();
  }
  panel.SetActive(true);
  // One frame lets the panel start before a test calls its button handlers.
  w.Step();
  return p;
}

TEST(ThemePanel, BrowsesBothWaysShowingOnePreviewAtATime) {
  ThemeWorld w;
  ThemePanel& panel = MakePanel(w);
  struct Step {
    bool forward;
    ThemeType shown;
  };
  // The walk begins at Forest. One step back wraps to Sugar, the next step forward wraps to Forest
  // again, and three more pass Dark and Snow to reach Sugar before the last wrap.
  for (Step s : {Step{false, ThemeType::Sugar}, Step{true, ThemeType::Forest}, Step{true, ThemeType::Dark},
                 Step{true, ThemeType::Snow}, Step{true, ThemeType::Sugar}, Step{true, ThemeType::Forest}}) {
    s.forward ? panel.ForwardProcess() : panel.BackProcess();
    EXPECT_EQ(panel.theme, s.shown);
    EXPECT_EQ(panel.SelectIndex(), int(s.shown));
    // Listed in enum order, so the shown theme's number picks the one image that must be active.
    engine::Image* images[] = {panel.forestImage.get(), panel.darkImage.get(), panel.snowImage.get(), panel.sugarImage.get()};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(images[i]->gameObject().activeSelf(), i == int(s.shown)) << i;
    EXPECT_EQ(panel.activeImage.get(), images[int(s.shown)]);
  }
}

TEST(ThemePanel, ApplyingForestAfterSnowKeepsTheSnowTower) {
  ThemeWorld w;
  // The clouds are made before MakePanel steps the scene, so they have already started under
  // Forest and must react to the later changes.
  CloudControl& clouds = w.AddClouds();
  ThemePanel& panel = MakePanel(w);
  int raised = 0;
  w.settings().themeChanged.Subscribe([&raised] { ++raised; });

  panel.ForwardProcess();
  panel.ForwardProcess();
  // Two steps forward go from Forest past Dark to Snow. Browsing alone applies nothing, so passing
  // Dark adds no event and the count below is 1.
  panel.ApplyChanges();
  w.Step();
  EXPECT_EQ(w.settings().GetActiveTheme(), ThemeType::Snow);
  EXPECT_EQ(w.picture(), "backgrounds/snow.svg");
  EXPECT_EQ(w.towerPicture(), "tower/snow.svg");
  EXPECT_EQ(ThemeWorld::Shown(*clouds.cloud1), std::vector<std::string>{"snow"});
  EXPECT_EQ(raised, 1);

  panel.ForwardProcess();
  panel.ApplyChanges();  // Sugar
  panel.ForwardProcess();
  panel.ApplyChanges();  // Forest
  w.Step();
  EXPECT_EQ(w.picture(), "backgrounds/forest.svg");
  // Forest changes the background but leaves the tower as it is. Sugar was applied in between and
  // replaced the snow skin, so Sugar's is the one that remains.
  EXPECT_EQ(w.towerPicture(), "tower/sugar.svg") << "Forest keeps the tower's skin";
  EXPECT_EQ(ThemeWorld::Shown(*clouds.cloud1), std::vector<std::string>{"snow"}) << "Forest has snow clouds";
  EXPECT_EQ(ThemeWorld::Shown(*clouds.cloud2), std::vector<std::string>{"snow"});
  // Snow, Sugar and Forest were each applied once, and each raised the event once.
  EXPECT_EQ(raised, 3);
}

TEST(CloudControl, TwoChangesInOneFrameLeaveOneCloudAndEmptyHoldersAreFine) {
  ThemeWorld w;
  CloudControl& clouds = w.AddClouds();
  w.Step();
  // No step separates the two changes, so the dark clouds are replaced within the frame that made
  // them.
  w.settings().SetActiveTheme(ThemeType::Dark);
  w.settings().SetActiveTheme(ThemeType::Sugar);
  w.Step();
  // The child count is checked as well as Shown, because Shown skips children still waiting to be
  // destroyed and would hide one that lingers.
  EXPECT_EQ(clouds.cloud1->transform().childCount(), 1u);
  EXPECT_EQ(ThemeWorld::Shown(*clouds.cloud1), std::vector<std::string>{"sugar"});
  EXPECT_EQ(clouds.cloud2->transform().childCount(), 1u);
}

TEST(CloudControl, LayersDriftLeftAndComeBackAtTheStart) {
  ThemeWorld w;
  CloudControl& clouds = w.AddClouds();
  clouds.cloud1->transform().SetPosition({0, 1});
  // This layer begins 0.01 short of the target, so a single frame of drift carries it past -10.
  clouds.cloud2->transform().SetPosition({-9.99f, 1});
  w.Step();
  EXPECT_LT(clouds.cloud1->transform().position().x, 0);
  // The layer returns to exactly 10; the small distance it went beyond the target is not carried
  // over.
  EXPECT_FLOAT_EQ(clouds.cloud2->transform().position().x, 10) << "left of -10: back at the start";
  EXPECT_FLOAT_EQ(clouds.cloud2->transform().position().y, 1);
}

TEST(BackgroundData, ContentNeedsFourThemesWithEnemies) {
  ThemeWorld w;
  std::vector<std::string> problems;
  w.themes.Validate(problems);
  EXPECT_TRUE(problems.empty());
  // Index 2 is Snow, and the resize to three drops only Sugar. The emptied Snow entry therefore
  // stays, and the content has two separate problems.
  w.themes.backgroundTypes[2].themeEnemies.clear();
  w.themes.backgroundTypes.resize(3);
  w.themes.Validate(problems);
  // The list was empty after the first Validate, so both entries come from the second. The size is
  // asserted before the entries are indexed, and the missing theme is reported ahead of the empty
  // enemy list.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("one entry per theme"), std::string::npos);
  EXPECT_NE(problems[1].find("themeEnemies is empty"), std::string::npos);
}

}  // namespace
