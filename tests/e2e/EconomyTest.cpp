// The economy on the real content: the battle screen started with the mouse, drops paid into
// the purse as enemies fall, the wave reward, the session's coin givers, and a boss's reward
// box opened in the menu.
#include <gtest/gtest.h>

#include "support/MainScene.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Reward/BoxDropper.h"
#include "game/Reward/CoinCanvas.h"
#include "game/Reward/RandomDropper.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Stats/Health.h"
#include "game/UI/UIControl.h"
#include "game/Utils/BoxPosition.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// Runs the battle screen through real mouse input. ClickOn and ClickAt deliver the clicks,
// PlayBattle checks the pay of each enemy as it falls and returns the sums, and the tests compare
// those sums with the purse.
class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id together give each test its own folder. It is wiped before use,
    // since a leftover save from an earlier process with the same id would otherwise be loaded in
    // place of a new game.
    folder = fs::temp_directory_path() / ("kestrow-e2e-economy-" +
                                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                          "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::BindDefaultKeyValueStore(folder);
    // The order matters here: types are registered before the content that names them is loaded,
    // and the screen size, mixer and random seed are in place before the scene is built and its
    // objects wake.
    engine::RegisterEngineTypes();
    Kestrow::RegisterGameTypes();
    // Clicks are given in screen points worked out from the layout, so the size is fixed for every
    // run.
    engine::Screen().SetSize(1920, 1080);
    ASSERT_TRUE(db.LoadFolder(KESTROW_ASSETS_DIR)) << db.ErrorReport();
    scene.System<engine::AudioSystem>().SetMixer(&mixer);
    scene.System<engine::UiSystem>();
    engine::Random().Seed(77);
    ASSERT_TRUE(db.LoadScene("main", scene)) << db.ErrorReport();
    testsupport::RemoveGuides(scene);  // the tutorial's grant would blur the sums
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    purse = scene.FindWithTag("Player")->GetComponent<Kestrow::Shop::Purse>();
    hud = scene.FindWithTag("GameCanvas")->GetComponent<Kestrow::UI::UIControl>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(purse, nullptr);
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    scene.Clear();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  void StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame. kFrame as a float is slightly more than 1/60, so 0.9
    // seconds comes to 53.99999 frames, which plain truncation would cut to 53 instead of 54.
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) scene.Step(kFrame);
  }
  // A left click in the middle of a UI element, as the desktop window delivers it.
  void ClickOn(const char* path) {
    engine::GameObject* o = scene.Find(path);
    // A fatal assertion leaves only this helper, not the test that called it; the test goes on
    // without the click having been made.
    ASSERT_NE(o, nullptr) << path << " is not on screen";
    engine::Vec2 p = o->GetComponent<engine::RectTransform>()->ScreenRect().center();
    ClickAt(p);
  }
  void ClickAt(engine::Vec2 p) {
    // Press and release are queued in separate frames, so the UI sees the button held for one
    // frame and then let go, as a real click would be. Every click therefore moves the game on by
    // two frames.
    auto& input = scene.System<engine::Input>();
    input.QueueMouseMove(p);
    input.QueueMouseButton(engine::MouseButton::Left, true);
    scene.Step(kFrame);
    input.QueueMouseButton(engine::MouseButton::Left, false);
    scene.Step(kFrame);
  }

  struct Drops {
    double coins = 0;
    int diamonds = 0;
    int kills = 0;
  };
  // Kills every enemy the moment it appears and checks what each one pays, until the menu is
  // fully back.
  Drops PlayBattle() {
    Drops drops;
    // At most 10800 frames, three minutes of stepping. The loop needs both flags, as the menu can
    // be showing before the game is saveable again.
    for (int frame = 0; frame < 60 * 180 && !(controller->isInMenu && controller->isSaveable); ++frame) {
      scene.Step(kFrame);
      for (engine::GameObject* enemy : scene.FindGameObjectsWithTag("Enemy")) {
        auto* health = enemy->GetComponent<Kestrow::Stats::Health>();
        auto* dropper = enemy->GetComponent<Kestrow::Reward::RandomDropper>();
        // An enemy whose dropper has not started yet is left for a later frame, since its drop is
        // not set up. One that is already dead is still tagged for a while, and skipping it keeps
        // it from being counted twice.
        if (!health || health->IsDead() || !dropper || !dropper->started()) continue;
        EXPECT_NE(dropper->dropConfig, nullptr) << enemy->name();
        // The balances are read right before and right after the killing blow. The drop is paid
        // inside the TakeDamage call, so the difference belongs to this enemy alone.
        double coins = purse->GetMoney();
        int diamonds = purse->GetDiamond();
        health->TakeDamage(nullptr, 1e12);
        double paid = purse->GetMoney() - coins;
        int gems = purse->GetDiamond() - diamonds;
        if (dropper->hasCoinDrop) {
          // The payment may vary by a tenth either way: a cashAmount of 100 has to pay between
          // about 90 and 110. The factors are floats and the product is narrowed to float, and the
          // 1e-3 margin absorbs the rounding.
          EXPECT_GE(paid, float(dropper->cashAmount * double(0.9f)) - 1e-3) << enemy->name();
          EXPECT_LE(paid, float(dropper->cashAmount * double(1.1f)) + 1e-3) << enemy->name();
          EXPECT_GT(paid, 0) << enemy->name();
        } else {
          EXPECT_EQ(paid, 0) << enemy->name();
        }
        int amount = dropper->dropConfig ? dropper->dropConfig->GetDiamondAmount() : 0;
        // Diamonds come all or not at all. With an amount of 5, a payment of 0 or 5 passes and 3
        // fails, and an enemy without a diamond drop must pay 0.
        EXPECT_TRUE(gems == 0 || (dropper->hasDiamondDrop && gems == amount)) << enemy->name() << " paid " << gems;
        drops.coins += paid;
        drops.diamonds += gems;
        ++drops.kills;
      }
    }
    // Reported without stopping, so the sums gathered so far are still returned after a timeout.
    EXPECT_TRUE(controller->isInMenu) << "the battle never ended";
    return drops;
  }

  fs::path folder;
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Shop::Purse* purse = nullptr;
  Kestrow::UI::UIControl* hud = nullptr;
};

}  // namespace

TEST_F(EconomyTest, ThreeWavesPayTheirDropsTheWaveRewardAndTheSessionBonus) {
  StepSeconds(3);  // the screen has faded in
  const double coins = purse->GetMoney();
  const int diamonds = purse->GetDiamond();
  Drops total;
  int popupsSeen = 0;
  // The popups are counted at each change of the purse, and the maximum keeps the largest number
  // on screen at once rather than a total.
  auto countPopups = purse->moneyChanged.Subscribe([&] {
    popupsSeen = std::max(popupsSeen, int(scene.FindObjectsOfType<Kestrow::Reward::CoinCanvas>().size()));
  });

  for (int wave = 1; wave <= 3; ++wave) {
    ASSERT_EQ(controller->GetCurrentWawe(), wave);
    ClickOn("Battle Canvas/Start Wawe Button");
    EXPECT_FALSE(controller->isGameMode) << "the start button winds up first";
    // 54 frames, enough for the start button's wind-up to finish and the battle to begin.
    StepSeconds(0.9);
    ASSERT_TRUE(controller->isGameMode) << "wave " << wave << " did not start";
    Drops drops = PlayBattle();
    EXPECT_GT(drops.kills, 0);
    EXPECT_GT(drops.coins, 0);
    total.coins += drops.coins;
    total.diamonds += drops.diamonds;
    total.kills += drops.kills;
  }
  purse->moneyChanged.Unsubscribe(countPopups);

  ASSERT_EQ(controller->GetCurrentWawe(), 4);
  // The session bonus pays 100 after the first wave and 250 after the first won one, once each.
  EXPECT_NEAR(purse->GetMoney(), coins + total.coins + 100 + 250, 1e-6);
  // Three won waves add 6 diamonds on top of what the enemies dropped.
  EXPECT_EQ(purse->GetDiamond(), diamonds + total.diamonds + 3 * 2) << "2 diamonds for every won wave";
  EXPECT_EQ(scene.Find("Session Bonus/First Wave"), nullptr);
  EXPECT_GT(popupsSeen, 0) << "drops float their amount over the fallen enemy";
  EXPECT_GT(mixer.PlayCount("coin.ogg"), 0);
  EXPECT_EQ(mixer.PlayCount("wave_start.ogg"), 3);

  // One more frame, so that the labels compared below have taken in the final balance.
  scene.Step(kFrame);
  int64_t amount = 0;
  std::string figure, unit;
  // The expected text comes from the same formatter the game offers, with the unit appended
  // directly to the figure. This checks that the label follows the purse, not that the format
  // itself is right.
  Kestrow::UI::UIControl::FormatCoins(purse->GetMoney(), amount, figure, unit);
  EXPECT_EQ(scene.Find("Battle Canvas/Coins/Coin Text")->GetComponent<engine::Text>()->text, figure + unit);
  EXPECT_EQ(scene.Find("Battle Canvas/Diamonds/Diamond Text")->GetComponent<engine::Text>()->text,
            std::to_string(purse->GetDiamond()));
  EXPECT_EQ(scene.Find("Battle Canvas/Wave/Wave Number")->GetComponent<engine::Text>()->text, " 4");
}

TEST_F(EconomyTest, TheBossLeavesABoxThatOpensInTheMenu) {
  StepSeconds(3);
  // The index counts from zero and GetCurrentWawe from one, so index 4 is wave 5 and winning it
  // makes the wave number 6.
  controller->currentEnemySpawnerIndex = 4;  // wave 5 brings the boss
  ClickOn("Battle Canvas/Start Wawe Button");
  StepSeconds(0.9);
  ASSERT_TRUE(controller->isGameMode);
  PlayBattle();
  ASSERT_EQ(controller->GetCurrentWawe(), 6) << "the boss wave was won";

  auto boxes = scene.FindObjectsOfType<Kestrow::Reward::BoxDropper>();
  ASSERT_EQ(boxes.size(), 1u) << "the boss left one box";
  Kestrow::Reward::BoxDropper& box = *boxes[0];
  EXPECT_TRUE(box.isOpenable) << "it has come to rest";
  EXPECT_NEAR(box.transform().position().x, Kestrow::Utils::GetBoxPosition().x, 1e-3);
  EXPECT_FALSE(hud->isClickable);

  ClickOn("Battle Canvas/Start Wawe Button");
  // Longer than the 0.9 seconds a normal start takes, so a battle that was going to begin would
  // have begun by now.
  StepSeconds(1);
  EXPECT_FALSE(controller->isGameMode) << "an unopened box holds the next wave";
  // The battle's report stands over the box until a touch puts it away.
  ClickOn("victory/Frame");
  ASSERT_EQ(scene.Find("victory"), nullptr);

  // Box coins are a multiple of the last wave's coin total, which the spawner hands over.
  controller->SetReward(1000);
  // These baselines are read after the battle is over and its report put away, so the differences
  // further down measure only the box.
  const double coins = purse->GetMoney();
  const int diamonds = purse->GetDiamond();
  const int saves = scene.FindObjectOfType<Kestrow::Saving::SavingWrapper>()->saveCount;
  auto* camera = engine::Camera::main(scene);
  ASSERT_NE(camera, nullptr);
  // The box is a world object, so its position goes through the camera to become a screen point.
  // The click lands 0.3 units above its origin.
  ClickAt(camera->WorldToScreenPoint(box.transform().position() + engine::Vec2{0, 0.3f}));
  ASSERT_NE(scene.Find("Reward Canvas/Reward Panel"), nullptr) << "the box opened the reward panel";
  EXPECT_TRUE(hud->isClickable);
  StepSeconds(0.2);
  // What the panel shows is what collecting pays.
  engine::GameObject* coinPanel = scene.Find("Reward Canvas/Reward Panel/Frame/Coin Panel");
  engine::GameObject* diamondPanel = scene.Find("Reward Canvas/Reward Panel/Frame/Diamond Panel");
  ASSERT_TRUE(coinPanel || diamondPanel) << "every slot of the boss box holds something";
  // The box may hold coins, diamonds or both, and a panel that is absent counts as zero, so the
  // purse must then stay unchanged in that currency.
  double shownCoins = coinPanel ? std::stod(coinPanel->GetComponentInChildren<engine::Text>()->text) : 0;
  int shownDiamonds = diamondPanel ? std::stoi(diamondPanel->GetComponentInChildren<engine::Text>()->text) : 0;
  ClickOn("Reward Canvas/Reward Panel/Frame/Get Reward Button");
  EXPECT_EQ(scene.Find("Reward Canvas/Reward Panel"), nullptr);
  // Half a coin of slack allows for a label that shows a rounded figure: 1234 shown for 1234.4
  // paid passes.
  EXPECT_NEAR(purse->GetMoney() - coins, shownCoins, 0.5);
  EXPECT_EQ(purse->GetDiamond() - diamonds, shownDiamonds);
  // Opening the box and collecting its content together write one save.
  EXPECT_EQ(scene.FindObjectOfType<Kestrow::Saving::SavingWrapper>()->saveCount, saves + 1);

  // The same click that was refused while the box was unopened must work once the reward has been
  // collected.
  ClickOn("Battle Canvas/Start Wawe Button");
  StepSeconds(0.9);
  EXPECT_TRUE(controller->isGameMode) << "the next wave starts again";
}
