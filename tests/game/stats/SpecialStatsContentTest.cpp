// The authored special stats: every character that has them names all three assets, and the
// diamond lists price every level the panel lets the player buy.
#include <gtest/gtest.h>

#include "engine/audio/RecordingMixer.h"
#include "engine/core/Scene.h"
#include "game/Shop/DiamondCostSO.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "support/MainScene.h"

namespace {

using Kestrow::Stats::SpecialStats;

// The panel sells level L of a stat while L < cap (the table's length; one fewer for the
// critical percentage), at the price in entry L - 1: a list needs cap - 1 entries.
void ExpectPriced(const std::vector<int>& prices, float cap, const std::string& what) {
  EXPECT_GE(prices.size() + 1, size_t(cap)) << what << ": " << prices.size() << " prices for a cap of " << cap;
}

TEST(SpecialStatsContent, EveryCharacterWithSpecialStatsHasItsAssetsAndPricesForEveryLevel) {
  engine::AssetDatabase db;
  engine::Scene scene;
  engine::RecordingMixer mixer;
  ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 1));
  std::vector<SpecialStats*> all = scene.FindObjectsOfTypeAll<SpecialStats>();  // templates included
  ASSERT_FALSE(all.empty());
  for (SpecialStats* s : all) {
    const std::string who = s->gameObject().name();
    ASSERT_TRUE(s->IsComplete()) << who << " lacks one of its three special-stat assets";
    const auto& data = *s->specialStatsData;
    const auto& values = *s->specialStatsValues;
    const auto& costs = *s->diamondCostData;
    EXPECT_GE(values.GetCri_C_MaxLevel(), 5) << who;
    ExpectPriced(costs.criticalChanceCost, values.GetCri_C_MaxLevel(), who + " critical chance");
    ExpectPriced(costs.criticalPercentageCost, values.GetCri_P_MaxLevel() - 1, who + " critical percentage");
    if (data.hasCooldown) ExpectPriced(costs.cooldownTimeCost, values.GetCooldownMaxLevel(), who + " cooldown");
    if (data.hasDurability) ExpectPriced(costs.durabilityCost, values.GetDurabilityMaxLevel(), who + " durability");
  }
}

}  // namespace
