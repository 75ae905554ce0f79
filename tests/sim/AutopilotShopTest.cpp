// The autopilot's shopping on the real content: with coins to spend and the quake totem on sale,
// it fills the empty fixture slot before it upgrades anyone, through the slot, the row and the
// Buy button, closes the shop and keeps its reserve, before it starts the wave.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/sim/Autopilot.h"
#include "app/sim/Campaign.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Control/TowerControl.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Shop/Purse.h"
#include "game/UI/BuyingInfoPanel.h"

namespace {

namespace fs = std::filesystem;

template <typename T>
T* Tagged(engine::Scene& scene, const char* tag) {
  engine::GameObject* o = scene.FindWithTag(tag);
  return o ? o->GetComponent<T>() : nullptr;
}

// A fresh campaign in its own folder (removed afterwards), put at a wave with coins in the purse.
class ShopCampaign {
 public:
  explicit ShopCampaign(int waveIndex, double coins)
      : folder_(fs::temp_directory_path() / ("kestrow-autopilot-shop-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    campaign_.emplace(KESTROW_ASSETS_DIR, folder_);
    started_ = campaign_->Start(error);
    if (!started_) return;
    auto* controller = Tagged<Kestrow::Core::ShowHideGameobjects>(scene(), "GameController");
    auto* purse = Tagged<Kestrow::Shop::Purse>(scene(), "Player");
    started_ = controller && purse;
    if (!started_) return;
    controller->currentEnemySpawnerIndex = waveIndex;
    purse->coin = coins;
    engine::Random().Seed(3);
  }
  ~ShopCampaign() {
    campaign_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  bool started() const { return started_; }
  engine::Scene& scene() { return campaign_->scene(); }
  bool PlayWave(kestrow_sim::WaveRecord& record) { return campaign_->PlayWave(record, error); }

  std::string error;

 private:
  fs::path folder_;
  std::optional<kestrow_sim::Campaign> campaign_;
  bool started_ = false;
};

}  // namespace

TEST(AutopilotShopTest, BuysTheCheapestUsefulCharacterThroughTheScreenAndKeepsAReserve) {
  // Wave 8, where the totem (900 coins) is on sale; the coins cover it and the reserve with 50
  // to spare, less than any upgrade costs.
  ShopCampaign c(7, 900 + kestrow_sim::Autopilot::kReserveCoins + 50);
  ASSERT_TRUE(c.started()) << c.error;
  engine::Scene& scene = c.scene();
  // The fixture slot is open, as the tower opens it at level 3.
  Tagged<Kestrow::Control::TowerControl>(scene, "Tower")->RestoreFromJToken(engine::Json{{"buttonAmount", 4}});
  kestrow_sim::WaveRecord record;
  ASSERT_TRUE(c.PlayWave(record)) << c.error;

  auto* fixtureSlot = scene.Find("Slot Canvas/Slot 3/Button")->GetComponent<Kestrow::Core::CharacterButtonControl>();
  EXPECT_EQ(fixtureSlot->CurrentUserClass(), Kestrow::Stats::CharacterClass::EarthQuakeFixture);
  EXPECT_DOUBLE_EQ(record.coinsSpent, 900) << "the totem first, then nothing: the reserve stays";
  EXPECT_EQ(record.charactersOwned, 4);
  EXPECT_FALSE(Tagged<Kestrow::UI::BuyingInfoPanel>(scene, "BuyingInfoPanel")->IsOpen()) << "the shop was closed";
}

// With every open slot taken, a newcomer on sale replaces the character of a slot once the
// coins are four times its price: the cheapest newcomer (the archer ent, 500 coins, on sale
// from wave 6), in the slot of the cheapest character standing (a starter, free). With well
// under four times its price (the menu may pay a little on the way) every starter stays.
TEST(AutopilotShopTest, ARichPurseLetsANewcomerReplaceAStarterInAFullField) {
  struct Case {
    double coins;
    bool swaps;
  };
  for (const Case& c : {Case{4 * 500 + 50, true}, Case{3 * 500, false}}) {
    ShopCampaign campaign(6, c.coins);
    ASSERT_TRUE(campaign.started()) << campaign.error;
    kestrow_sim::WaveRecord record;
    ASSERT_TRUE(campaign.PlayWave(record)) << campaign.error;

    // Who fought tells what stood in the slots during the battle (the shopping after it, with
    // the coins the battle paid, is the next wave's).
    const auto& fought = record.damageByCharacter;
    EXPECT_EQ(fought.contains("ArcherEnt"), c.swaps) << c.coins;
    // The archer took a starter's slot. The starter that gave way may be back in a slot the
    // tower opened later in the same visit, so the slots tell the swap, not who fought.
    int startersSlotsHeldByTheArcher = 0;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* slot = campaign.scene().Find("Slot Canvas/Slot " + std::to_string(i));
      auto* button = slot ? slot->GetComponentInChildren<Kestrow::Core::CharacterButtonControl>() : nullptr;
      ASSERT_NE(button, nullptr) << "slot " << i;
      if (button->CurrentUserClass() == Kestrow::Stats::CharacterClass::ArcherEnt) ++startersSlotsHeldByTheArcher;
    }
    EXPECT_EQ(startersSlotsHeldByTheArcher, c.swaps ? 1 : 0) << "one starter gave way";
    EXPECT_FALSE(Tagged<Kestrow::UI::BuyingInfoPanel>(campaign.scene(), "BuyingInfoPanel")->IsOpen())
        << "the shop was closed";
  }
}
