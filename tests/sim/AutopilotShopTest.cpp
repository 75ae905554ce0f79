// The autopilot's shopping on the real content: with coins to spend and the quake totem on sale,
// it fills the empty fixture slot before it upgrades anyone, through the slot, the row and the
// Buy button, closes the shop and keeps its reserve, before it starts the wave.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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

}  // namespace

TEST(AutopilotShopTest, BuysTheCheapestUsefulCharacterThroughTheScreenAndKeepsAReserve) {
  fs::path folder = fs::temp_directory_path() / ("kestrow-autopilot-shop-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, folder);
    std::string error;
    ASSERT_TRUE(campaign.Start(error)) << error;
    engine::Scene& scene = campaign.scene();
    auto* controller = Tagged<Kestrow::Core::ShowHideGameobjects>(scene, "GameController");
    auto* purse = Tagged<Kestrow::Shop::Purse>(scene, "Player");
    ASSERT_TRUE(controller && purse);
    // Wave 8, where the totem (900 coins) is on sale; the coins cover it and the reserve with 50
    // to spare, less than any upgrade costs.
    controller->currentEnemySpawnerIndex = 7;
    // The fixture slot is open, as the tower opens it at level 3.
    Tagged<Kestrow::Control::TowerControl>(scene, "Tower")->RestoreFromJToken(engine::Json{{"buttonAmount", 4}});
    purse->coin = 900 + kestrow_sim::Autopilot::kReserveCoins + 50;
    engine::Random().Seed(3);
    kestrow_sim::WaveRecord record;
    ASSERT_TRUE(campaign.PlayWave(record, error)) << error;

    auto* fixtureSlot = scene.Find("Slot Canvas/Slot 3/Button")->GetComponent<Kestrow::Core::CharacterButtonControl>();
    EXPECT_EQ(fixtureSlot->CurrentUserClass(), Kestrow::Stats::CharacterClass::EarthQuakeFixture);
    EXPECT_DOUBLE_EQ(record.coinsSpent, 900) << "the totem first, then nothing: the reserve stays";
    EXPECT_EQ(record.charactersOwned, 4);
    EXPECT_FALSE(Tagged<Kestrow::UI::BuyingInfoPanel>(scene, "BuyingInfoPanel")->IsOpen()) << "the shop was closed";
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}
