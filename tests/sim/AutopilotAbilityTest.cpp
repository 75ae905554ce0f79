// The autopilot playing the spawning abilities on the real content: the archer's arrow rain
// (points of its own, nothing to aim, fired from the slot) and the dragonmancer's meteor
// shower (aimed over a box), which turns a wave the starters lose into a win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/sim/Campaign.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Control/TowerControl.h"
#include "game/Guide/GuideSupport.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Shop/Purse.h"
#include "game/Stats/CurrentLevelControl.h"

namespace {

namespace fs = std::filesystem;
using Kestrow::Core::CharacterButtonControl;

// A fresh campaign in its own folder, with no coins to shop with, so that each battle is
// fought by exactly the characters a test places.
struct Field {
  fs::path folder = fs::temp_directory_path() / ("kestrow-autopilot-ability-" + std::to_string(::getpid()));
  std::unique_ptr<kestrow_sim::Campaign> campaign;
  std::string error;

  bool Start(int wave) {
    fs::remove_all(folder);
    campaign = std::make_unique<kestrow_sim::Campaign>(KESTROW_ASSETS_DIR, folder);
    if (!campaign->Start(error)) return false;
    engine::Scene& scene = campaign->scene();
    Kestrow::Guide::RemoveGuides(scene);  // these battles start past the tutorial
    scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>()->currentEnemySpawnerIndex = wave - 1;
    scene.FindWithTag("Player")->GetComponent<Kestrow::Shop::Purse>()->coin = 0;
    return true;
  }
  ~Field() {
    campaign.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  CharacterButtonControl& Slot(int index) {
    return *campaign->scene().Find("Slot Canvas/Slot " + std::to_string(index) + "/Button")->GetComponent<CharacterButtonControl>();
  }
  void Place(int slot, const char* character) {
    Slot(slot).BuyCharacter(*campaign->scene().assets()->FindTemplate(character));
  }
  kestrow_sim::WaveRecord Play(uint32_t seed) {
    engine::Random().Seed(seed);
    kestrow_sim::WaveRecord record;
    EXPECT_TRUE(campaign->PlayWave(record, error)) << error;
    return record;
  }
};

}  // namespace

TEST(AutopilotAbilityTest, FiresTheArrowRainFromItsSlot) {
  Field field;
  ASSERT_TRUE(field.Start(1)) << field.error;
  // The archer alone on the field: whatever ability is used is its own.
  field.Place(0, "ents/archer-ent");
  field.Slot(1).ResetCurrentUser(true);
  field.Slot(2).ResetCurrentUser(true);
  kestrow_sim::WaveRecord record = field.Play(3);
  EXPECT_GT(record.abilitiesUsed, 0) << "the arrow rain was fired";
  EXPECT_GT(record.damageByCharacter["ArcherEnt"], 0);
}

TEST(AutopilotAbilityTest, TheMeteorShowerWinsAWaveTheStartersAloneLose) {
  // The first wave from 10 on, boss waves aside, that the three starters at level 1 lose.
  int lostWave = 0;
  Field field;
  for (int wave = 10; wave <= 20 && !lostWave; ++wave) {
    if (wave % 5 == 0) continue;
    ASSERT_TRUE(field.Start(wave)) << field.error;
    if (!field.Play(1).won) lostWave = wave;
  }
  ASSERT_NE(lostWave, 0) << "the starters alone won every ordinary wave up to 20";

  ASSERT_TRUE(field.Start(lostWave)) << field.error;
  field.campaign->scene().FindWithTag("Tower")->GetComponent<Kestrow::Control::TowerControl>()->RestoreFromJToken(
      engine::Json{{"buttonAmount", 5}});  // the slot beside the starters is open
  field.Place(4, "ents/dragonmancer-ent");
  // Upgraded a little, as a player who has come this far would have it.
  engine::GameObject* dragonmancer = field.Slot(4).GetCurrentUser();
  ASSERT_NE(dragonmancer, nullptr);
  for (int level = 1; level < 6; ++level) dragonmancer->GetComponent<Kestrow::Stats::CurrentLevelControl>()->UpgradeCharacter();
  kestrow_sim::WaveRecord record = field.Play(1);
  EXPECT_TRUE(record.won) << "wave " << lostWave << " with the meteor shower";
  EXPECT_GT(record.damageByCharacter["DragonmancerEnt"], 0);
}
