// The tutorial guides on the shipped main scene of a new game: the first battle's aiming and
// knight steps, the upgrade guide after won waves, and a loaded game without any guide. Touches
// go through the screen as a finger's would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Guide/BoxGuide.h"
#include "game/Guide/PlayerGuide.h"
#include "game/Guide/UpgradeGuide.h"
#include "game/Mana.h"
#include "game/Reward/BoxDropper.h"
#include "game/Reward/RandomDropper.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/PauseGamePanel.h"
#include "game/UI/UIControl.h"
#include "game/UI/UpgradeStatPanel.h"
#include "support/MainScene.h"

namespace {

using Kestrow::Core::CharacterButtonControl;
using Kestrow::Guide::PlayerGuide;
using Kestrow::Guide::UpgradeGuide;

constexpr float kFrame = 1.0f / 60.0f;

// Returns null when either the tagged object or the component is missing, so callers can assert on
// the result instead of crashing in the lookup.
template <typename T>
T* Tagged(engine::Scene& scene, const char* tag) {
  engine::GameObject* o = scene.FindWithTag(tag);
  return o ? o->GetComponent<T>() : nullptr;
}

// Load builds a new game or restarts on a saved one. Step and StepUntil move time, Press, Release
// and Tap act as the finger, and the small finders fetch the guides and slots afresh, because
// guides are removed while a test runs.
class GuideTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(); }
  void TearDown() override { scene->Clear(); }

  void Load() {
    // The old scene goes before the content it was made from.
    if (scene) scene->Clear();
    // The mixer and the data folder are not touched here. A second Load in the same test therefore
    // acts as an app restart: new objects, but the same saved data.
    scene.reset();
    db.reset();
    db = std::make_unique<engine::AssetDatabase>();
    scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(testsupport::LoadMainScene(*db, *scene, mixer, 7, testsupport::Guides::On));
    // Looked up again on every load, since the earlier pointers lead into the scene that was just
    // destroyed.
    controller = Tagged<Kestrow::Core::ShowHideGameobjects>(*scene, "GameController");
    purse = Tagged<Kestrow::Shop::Purse>(*scene, "Player");
    mana = Tagged<Kestrow::Mana>(*scene, "Player");
    ASSERT_TRUE(controller && purse && mana);
    Step(30);  // the menu settles; the guides start
  }

  void Step(int frames = 1) {
    // Each call advances one real frame. Game time moves by that frame times timeScale, so while a
    // guide holds the game at 0 frames still pass but game time stands still.
    for (int i = 0; i < frames; ++i) scene->Step(kFrame);
  }
  // Steps until `done` or `seconds` of real frames have passed; false on the latter.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    // The condition is tested before each frame and once more after the last, so a condition met
    // on the final frame still counts. A limit of 2 seconds gives 119 frames, as the float frame
    // length is slightly over 1/60 and the quotient is truncated.
    for (int i = 0; i < int(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  CharacterButtonControl* Slot(int index) {
    // Slot(1) looks up "Slot Canvas/Slot 1/Button". In these tests slot 0 holds the flame, slot 1
    // the knight and slot 2 the bomber.
    engine::GameObject* o = scene->Find("Slot Canvas/Slot " + std::to_string(index) + "/Button");
    return o ? o->GetComponent<CharacterButtonControl>() : nullptr;
  }
  // The argument true includes inactive objects, so a null result means the guide has been removed
  // and not merely hidden.
  PlayerGuide* Guide() { return scene->FindObjectOfType<PlayerGuide>(true); }
  UpgradeGuide* Upgrader() { return scene->FindObjectOfType<UpgradeGuide>(true); }
  Kestrow::UI::BuyingInfoPanel* Panel() { return Tagged<Kestrow::UI::BuyingInfoPanel>(*scene, "BuyingInfoPanel"); }

  void Press(engine::Vec2 screen) {
    // The touch stays down until Release, which must follow before the next Press because both use
    // the current finger id.
    scene->System<engine::Input>().QueueTouchDown(finger, screen);
    Step();
  }
  void Release(engine::Vec2 screen) {
    // The id is raised after use: the first tap goes down and up as finger 100, the next one as
    // 101, so no touch is mistaken for the continuation of an earlier one.
    scene->System<engine::Input>().QueueTouchUp(finger++, screen);
    Step();
  }
  void Tap(engine::Vec2 screen) {
    Press(screen);
    Release(screen);
  }
  void TapObject(const engine::GameObject& o) {
    // Climbs to the nearest object with a RectTransform, starting with the object itself, since
    // only that gives a place on the screen to touch.
    const engine::GameObject* at = &o;
    while (at && !at->GetComponent<engine::RectTransform>()) at = at->parent();
    ASSERT_NE(at, nullptr);
    Tap(at->GetComponent<engine::RectTransform>()->ScreenRect().center());
  }
  // Turns a point on the field into the screen point a finger would touch, so tests can name
  // places in world units.
  engine::Vec2 Screen(engine::Vec2 world) { return engine::Camera::main(*scene)->WorldToScreenPoint(world); }

  // The flame's aim begun through its slot; the game is then held by the aiming step.
  void TouchFlame() {
    TapObject(Slot(0)->gameObject());
    Step(2);
  }
  // A battle with nobody hurt: enemies fall as they come, until the menu is back.
  bool WinTheBattle() {
    // The condition does the work here: it runs before every frame and fells whatever enemies are
    // present, then reports whether the menu is fully back. The limit of 300 is in seconds of real
    // frames.
    return StepUntil([&] {
      testsupport::FellEveryEnemy(*scene);
      return controller->isInMenu && controller->isSaveable;
    }, 300);
  }

  engine::RecordingMixer mixer;
  // Lives as long as the fixture, so saves survive a Load within one test and are not shared with
  // the next.
  testsupport::TempDataFolder folder{"kestrow-e2e-guides"};
  // Declared before the scene and therefore destroyed after it, the same order that Load keeps by
  // hand.
  std::unique_ptr<engine::AssetDatabase> db;
  std::unique_ptr<engine::Scene> scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Shop::Purse* purse = nullptr;
  Kestrow::Mana* mana = nullptr;
  int64_t finger = 100;
};

}  // namespace

TEST(PlayerGuideArea, TheFieldIsTheAimingZoneWithItsBounds) {
  // The points sit close to the edges to pin them down: x -2.62 is inside and -2.63 is not, y 0.29
  // is inside and 0.3 is not, y -5.55 is inside and -5.56 is not. Both corners listed belong to
  // the area.
  struct Case {
    engine::Vec2 p;
    bool inside;
    const char* why;
  } cases[] = {
      {{0, -1}, true, "the middle of the field"},
      {{15, -1}, false, "past the right edge"},
      {{-2.62f, -5.55f}, true, "the lower left corner is inside"},
      {{14.35f, 0.29f}, true, "the upper right corner is inside"},
      {{-2.63f, -1}, false, "the tower's side of the left edge"},
      {{0, 0.3f}, false, "above the field"},
      {{0, -5.56f}, false, "below the field"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerGuide::IsInArea(c.p), c.inside) << c.why;
}

TEST_F(GuideTest, TheAimingStepHoldsTheGameUntilTheFieldIsTouchedAndGoesOnAt3x) {
  controller->StartGame();
  Step(60);
  // A speed other than 1 is set on purpose: a step that simply returned to normal speed would pass
  // at 1 but fail here.
  scene->time().timeScale = 3;
  TouchFlame();
  PlayerGuide* guide = Guide();
  ASSERT_TRUE(guide && guide->IsAimingStepOpen());
  EXPECT_EQ(scene->time().timeScale, 0);
  EXPECT_TRUE(guide->dragText->gameObject().activeInHierarchy());
  EXPECT_TRUE(guide->flameClickFocus->activeInHierarchy());
  // timeScale is 0, so only real time passes in these frames. The step must neither close by
  // itself nor depend on game time.
  Step(40);  // the arrow blinks in real time
  EXPECT_TRUE(guide->IsAimingStepOpen());

  Tap(Screen({15, -1}));
  Step(5);
  EXPECT_TRUE(guide->IsAimingStepOpen()) << "a touch off the field does not count";
  EXPECT_EQ(scene->time().timeScale, 0);

  // The touch is split in two to show both halves: landing on the field marks it as touched, and
  // the step closes only after the finger is lifted and the aim released.
  Press(Screen({0, -1}));
  EXPECT_TRUE(guide->isTouched);
  Release(Screen({0, -1}));
  Step(2);
  EXPECT_FALSE(guide->IsAimingStepOpen());
  EXPECT_FALSE(controller->IsAbilityMode()) << "the aim was released";
  EXPECT_EQ(scene->time().timeScale, 3) << "the speed the game had";
  EXPECT_FALSE(guide->dragText->gameObject().activeInHierarchy());
  EXPECT_FALSE(guide->flameClickFocus->activeInHierarchy());
  EXPECT_FALSE(guide->arrow->activeInHierarchy());

  // Taught once: the next touch on the flame is a plain ability use.
  StepUntil([&] { return !controller->IsAbilityMode(); }, 1);
  // Eight seconds of frames at speed 3 are 24 seconds of game time, so the second touch comes well
  // after the first use of the flame.
  Step(60 * 8);
  TouchFlame();
  EXPECT_FALSE(guide->IsAimingStepOpen());
}

TEST_F(GuideTest, AStepEndingUnderThePausePanelLeavesTheSpeedToThePanel) {
  controller->StartGame();
  Step(60);
  scene->time().timeScale = 3;
  TouchFlame();
  ASSERT_TRUE(Guide()->IsAimingStepOpen());
  auto* pause = scene->FindObjectOfType<Kestrow::UI::PauseGamePanel>(true);
  ASSERT_NE(pause, nullptr);
  // The finger lands on the field, the pause panel opens, and the aim is released under it.
  Press(Screen({0, -1}));
  pause->gameObject().SetActive(true);
  Step();
  Release(Screen({0, -1}));
  Step(3);
  EXPECT_FALSE(Guide()->IsAimingStepOpen());
  EXPECT_EQ(scene->time().timeScale, 0) << "the pause panel still holds the game";
  // The panel opened while the aiming step had already set the scale to 0. Continuing must give
  // back 3; a panel that restored the 0 it found would leave the game frozen.
  pause->ContinueGame();
  EXPECT_EQ(scene->time().timeScale, 3);
}

TEST_F(GuideTest, TheKnightStepHoldsTheGameUntilTheFlashingKnightIsTouched) {
  struct Case {
    // With 10 mana the step lifts the player to 52 so that the knight can be used. With 50 nothing
    // is added, which shows that the step tops up only when there is too little.
    float manaBefore, manaInStep;
  } cases[] = {{10, 52}, {50, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manaBefore);
    Load();
    controller->StartGame();
    scene->time().timeScale = 2;
    // The limit counts real frames, and at speed 2 these 12 seconds of game time take about 6
    // seconds of them.
    ASSERT_TRUE(StepUntil([&] { return scene->time().time >= 12; }, 20));
    // Regeneration is stopped so that the mana read inside the step is exactly what was set or
    // granted, not a little more.
    mana->manaRegenRate = 0;
    mana->mana = c.manaBefore;
    PlayerGuide* guide = Guide();
    ASSERT_TRUE(StepUntil([&] { return guide->IsAbilityStepOpen(); }, 2));
    EXPECT_FLOAT_EQ(mana->GetMana(), c.manaInStep);
    EXPECT_EQ(scene->time().timeScale, 0);
    EXPECT_TRUE(guide->focus->activeInHierarchy());
    CharacterButtonControl* knight = Slot(1);
    ASSERT_EQ(guide->knightButton.get(), knight);
    EXPECT_FALSE(Slot(0)->GetComponent<engine::Button>()->interactable) << "only the knight can be touched";
    EXPECT_TRUE(knight->GetComponent<engine::Button>()->interactable);
    // Six samples 20 frames apart cover two seconds of real time. Both the clear and the flash
    // alpha must turn up at least once; which sample shows which is left open, so the phase of the
    // flashing does not matter.
    std::vector<float> alphas;
    for (int i = 0; i < 6; ++i) {
      alphas.push_back(knight->image->color.a);
      Step(20);
    }
    EXPECT_NE(std::count(alphas.begin(), alphas.end(), 0.0f), 0) << "the knight flashes";
    EXPECT_NE(std::count(alphas.begin(), alphas.end(), PlayerGuide::kFlashAlpha), 0) << "the knight flashes";

    TapObject(knight->gameObject());
    EXPECT_FALSE(guide->IsAbilityStepOpen());
    EXPECT_EQ(scene->time().timeScale, 2);
    // One touch does two things: it closes the step and still reaches the button, so the player is
    // aiming at once without touching the knight again.
    EXPECT_TRUE(controller->IsAbilityMode()) << "the touch began the knight's aim";
    EXPECT_TRUE(Slot(0)->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(knight->image->color.a, 0);
    EXPECT_FALSE(guide->focus->activeInHierarchy());
  }
}

TEST_F(GuideTest, TouchingTheKnightFirstCancelsItsStep) {
  controller->StartGame();
  Step(60);
  // Comes after about one second of battle, well before the step would open, so the knight has
  // already been used when that moment arrives.
  TapObject(Slot(1)->gameObject());
  Step(2);
  ASSERT_TRUE(controller->IsAbilityMode());
  Tap(Screen({4, -2}));
  // The wait's result is not checked here. If the step did open it would stop game time, the wait
  // would run out after 30 seconds, and the two checks below would fail.
  StepUntil([&] { return scene->time().time >= 16; }, 30);
  EXPECT_FALSE(Guide()->IsAbilityStepOpen());
  EXPECT_GT(scene->time().timeScale, 0);
}

TEST_F(GuideTest, WithoutAUsableKnightSlotTheStepIsSkippedAndNeverPauses) {
  // Found again when the step opens: gone from the slots skips it, moved to another slot
  // flashes that one.
  for (bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved" : "taken off");
    Load();
    controller->StartGame();
    Step(60);
    // Fetched before the slots change, because in the moved case this same character is handed to
    // another slot.
    engine::Handle<engine::GameObject> knight = Slot(1)->GetCurrentUser();
    ASSERT_TRUE(knight);
    if (moved)
      Slot(2)->ChangeCharacter(*knight);  // in place of the bomber
    else
      Slot(1)->ResetCurrentUser(true);
    Step();
    // Either outcome ends the wait. An open step stops game time before 13 is reached, so waiting
    // for the time alone would run into the limit in the moved case.
    ASSERT_TRUE(StepUntil([&] { return scene->time().time >= 13 || Guide()->IsAbilityStepOpen(); }, 20));
    Step(5);
    if (moved) {
      EXPECT_TRUE(Guide()->IsAbilityStepOpen());
      // The step must follow the knight to its new slot instead of pointing at the place where it
      // stood when the battle began.
      EXPECT_EQ(Guide()->knightButton.get(), Slot(2));
    } else {
      EXPECT_FALSE(Guide()->IsAbilityStepOpen());
      EXPECT_GT(scene->time().timeScale, 0) << "nothing to touch: no pause";
      // Opening the step locks the other slots, so a skipped step must not leave any of them
      // locked.
      for (int i : {0, 2}) EXPECT_TRUE(Slot(i)->GetComponent<engine::Button>()->interactable);
    }
  }
}

TEST_F(GuideTest, EveryWonWavePaysTheGrantAndTheGuideHooksTheSlotOnce) {
  Guide()->gameObject().SetActive(false);  // the first battle's guide is another test's
  engine::Button* flame = Slot(0)->GetComponent<engine::Button>();
  // Taken before the first win, so the comparison in the loop counts only the guide's own hook. It
  // must be one more after the first wave and still one more, not two, after the second.
  const size_t handlersBefore = flame->onClick.HandlerCount();
  for (int wave = 1; wave <= 2; ++wave) {
    SCOPED_TRACE(wave);
    controller->StartGame();
    ASSERT_TRUE(WinTheBattle());
    // Read once the battle is over, so drops paid during the fight are not part of the difference,
    // which must be the grant alone.
    const double coins = purse->GetMoney();
    const int diamonds = purse->GetDiamond();
    Step(60);
    EXPECT_DOUBLE_EQ(purse->GetMoney() - coins, 125);
    EXPECT_EQ(purse->GetDiamond() - diamonds, 1);
    EXPECT_TRUE(Tagged<Kestrow::UI::UIControl>(*scene, "GameCanvas")->characterButtonFocus->activeInHierarchy());
    EXPECT_EQ(flame->onClick.HandlerCount(), handlersBefore + 1) << "one hook, however many waves";
  }
}

TEST_F(GuideTest, TheFullUpgradePathLeavesNoHookAndNoHighlight) {
  Guide()->gameObject().SetActive(false);
  auto* hud = Tagged<Kestrow::UI::UIControl>(*scene, "GameCanvas");
  Kestrow::UI::BuyingInfoPanel* panel = Panel();
  auto* stats = panel->statsPanel->GetComponent<Kestrow::UI::UpgradeStatPanel>();
  // Listed in the order in which the guide highlights them; the loop below relies on this and
  // touches one per pass.
  std::vector<engine::Button*> buttons = {Slot(0)->GetComponent<engine::Button>(), panel->upgradeButton.get(),
                                          panel->specialStatsButton.get(), stats->upgradeCri_C_Button.get()};

  controller->StartGame();
  ASSERT_TRUE(WinTheBattle());
  Step(60 * 6);  // the battle's report, which takes the first touch, clears itself
  UpgradeGuide* guide = Upgrader();
  ASSERT_TRUE(guide && guide->Highlighted());
  EXPECT_EQ(guide->Highlighted(), &Slot(0)->gameObject());
  // Each highlight in turn, touched as the player would.
  std::vector<size_t> hooked;
  // Panel i is the one expected after touching button i. There are four buttons but three panels,
  // because the last touch ends the guide and opens no further hint.
  std::vector<engine::GameObject*> shownPanels = {panel->upgradeGuidePanel.get(), panel->specializeGuidePanel.get(),
                                                  stats->playerGuidePanel.get()};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(guide->Highlighted(), nullptr);
    EXPECT_EQ(guide->Highlighted(), &buttons[i]->gameObject());
    // Counted just before the touch, when the guide's hook is present. A button with 2 handlers
    // here must have 1 at the end, so the guide removes its own hook and leaves the game's in
    // place.
    hooked.push_back(buttons[i]->onClick.HandlerCount());  // the guide's hook among them
    TapObject(*guide->Highlighted());
    Step(2);
    if (i < 3) {
      EXPECT_TRUE(shownPanels[i]->activeInHierarchy());
    }
  }
  Step();
  EXPECT_EQ(Upgrader(), nullptr) << "the guide is gone";
  EXPECT_FALSE(hud->characterButtonFocus->activeSelf());
  // activeSelf is checked, not activeInHierarchy: under a closed parent the latter is false even
  // for a highlight still switched on, which would show again when the parent reopens.
  for (engine::GameObject* p : shownPanels) EXPECT_FALSE(p->activeSelf());
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->onClick.HandlerCount(), hooked[i] - 1) << i;

  const double coins = purse->GetMoney();
  controller->StartGame();
  ASSERT_TRUE(WinTheBattle());
  Step(60);
  EXPECT_LT(purse->GetMoney() - coins, 125 + 1e-9) << "no grant once the guide has finished";
}

TEST_F(GuideTest, ALoadedGameRunsNoGuides) {
  // A save after a won wave, and one from the menu of wave 1 (the wave counter alone would
  // still say a new game).
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "after a won wave" : "saved before any battle");
    Load();
    if (won) {
      // Switched off so that its steps cannot pause the battle that is only played here to get a
      // save.
      Guide()->gameObject().SetActive(false);
      controller->StartGame();
      ASSERT_TRUE(WinTheBattle());
    } else {
      ASSERT_TRUE(scene->FindObjectOfType<Kestrow::Saving::SavingWrapper>()->Save());
    }
    Load();  // the app starts again on that save
    EXPECT_TRUE(scene->FindObjectOfType<Kestrow::Saving::SavingWrapper>()->loadedAtStart);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_EQ(Upgrader(), nullptr);
    controller->StartGame();
    // Game time has to run past the point at which the knight step opens in a new game. A guide
    // that was still at work would stop the clock and the wait would fail.
    ASSERT_TRUE(StepUntil([&] { return scene->time().time > 20; }, 30)) << "nothing holds the battle";
    EXPECT_GT(scene->time().timeScale, 0);
    std::filesystem::remove_all(folder.path());  // the next case starts on a fresh game
    // remove_all deletes the folder itself as well as its content, so it is created again for the
    // next save.
    std::filesystem::create_directories(folder.path());
  }
}

// The whole first battle as a new player plays it: both steps through the screen, a won wave.
TEST_F(GuideTest, ANewGamesFirstBattleIsPlayedThroughBothStepsToAWin) {
  TapObject(*scene->Find("Battle Canvas/Start Wawe Button"));
  ASSERT_TRUE(StepUntil([&] { return controller->isGameMode; }, 3));
  PlayerGuide* guide = Guide();
  ASSERT_NE(guide, nullptr);
  Step(60);
  TapObject(*scene->Find("Battle Canvas/Speed Up Button"));
  // Read back instead of assumed, so the test holds whatever speed the button gives, as long as it
  // is faster than normal.
  const float speed = scene->time().timeScale;
  ASSERT_GT(speed, 1);

  TouchFlame();
  ASSERT_TRUE(guide->IsAimingStepOpen());
  Tap(Screen({3, -2}));
  Step(2);
  ASSERT_FALSE(guide->IsAimingStepOpen());
  EXPECT_EQ(scene->time().timeScale, speed);

  ASSERT_TRUE(StepUntil([&] { return guide->IsAbilityStepOpen(); }, 30)) << "the knight's step comes";
  TapObject(guide->knightButton->gameObject());
  // The touch on the knight left the game in aiming mode; this second one on the field completes
  // the aim, and only then does the battle run on.
  Tap(Screen({4, -2.4f}));
  EXPECT_FALSE(guide->IsAbilityStepOpen());
  EXPECT_EQ(scene->time().timeScale, speed);

  ASSERT_TRUE(WinTheBattle());
  // The index counts from zero, so 1 means the game now stands at wave 2.
  EXPECT_EQ(controller->currentEnemySpawnerIndex, 1);
  EXPECT_EQ(Guide(), nullptr) << "the first battle's guide has done its work";
  Step(60);
  ASSERT_NE(Upgrader(), nullptr);
  EXPECT_NE(Upgrader()->Highlighted(), nullptr) << "the upgrade guide takes over";
}

TEST_F(GuideTest, TheBoxGuidePointsAtTheFirstBoxAndGoesWhenItIsTouched) {
  Guide()->gameObject().SetActive(false);
  controller->currentEnemySpawnerIndex = 4;  // the boss of wave 5 leaves a box
  controller->StartGame();
  // Each enemy falls once it has started: the boss drops its box only then.
  ASSERT_TRUE(StepUntil([&] {
    for (engine::GameObject* enemy : scene->FindGameObjectsWithTag("Enemy"))
      if (auto* dropper = enemy->GetComponent<Kestrow::Reward::RandomDropper>(); dropper && dropper->started())
        enemy->GetComponent<Kestrow::Stats::Health>()->TakeDamage(nullptr, 1e12);
    return controller->isInMenu && controller->isSaveable;
  }, 300));
  auto* boxGuide = scene->FindObjectOfType<Kestrow::Guide::BoxGuide>(true);
  ASSERT_NE(boxGuide, nullptr);
  auto boxes = scene->FindObjectsOfType<Kestrow::Reward::BoxDropper>();
  ASSERT_EQ(boxes.size(), 1u);
  Step(30);
  ASSERT_TRUE(boxGuide->handArrow->activeInHierarchy()) << "the hand shows over the resting box";
  // Both positions are read while the hand is showing. The box is at rest by then, so its position
  // can be used again for the touch further down.
  engine::Vec2 hand = boxGuide->handArrow->transform().position();
  engine::Vec2 box = boxes[0]->transform().position();
  // The hand sits at the box position plus a fixed offset, each axis compared on its own with a
  // small float margin.
  EXPECT_NEAR(hand.x, box.x + boxGuide->handPosition.x, 1e-4);
  EXPECT_NEAR(hand.y, box.y + boxGuide->handPosition.y, 1e-4);

  Step(60 * 6);  // the battle's report, which stands over the box, clears itself
  Tap(Screen(box + engine::Vec2{0, 0.3f}));
  Step();
  // The search includes inactive objects, so the guide must really be gone and not just hidden.
  EXPECT_EQ(scene->FindObjectOfType<Kestrow::Guide::BoxGuide>(true), nullptr) << "touching the box closed the guide";
  EXPECT_NE(scene->Find("Reward Canvas/Reward Panel"), nullptr);
}
