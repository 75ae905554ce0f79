#include "game/Saving/ResetAllStats.h"

#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "game/Control/EnemyController.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/UI/UIControl.h"

namespace Kestrow::Saving {

namespace ResetSteps {

// Templates are where the next battle's enemies come from. Kinds share one asset per class and
// starting level, so each is reset once.
void ResetEnemies(engine::Scene& scene) {
  std::set<std::string> done;
  for (Control::EnemyController* enemy : scene.FindObjectsOfTypeAll<Control::EnemyController>()) {
    auto* stats = enemy->GetComponent<Stats::BaseStats>();
    if (!stats || !stats->infinitiveData) continue;
    if (!done.insert(stats->SaveKey()).second) continue;
    stats->infinitiveData->ResetInfinitiveData();
  }
}

void RefreshHealthBar(engine::Scene& scene) {
  if (auto* ui = scene.FindObjectOfType<UI::UIControl>(true)) ui->RegenerateHealthBar();
}

}  // namespace ResetSteps

// The order is fixed: shop characters, enemies, tower, special stats, the HUD's health bar. The
// steps for the shop characters (rates, purchase flags with the three starters kept, stored and
// special-stat levels), the tower (rates, health, upgrade table, level, slots, skin, and the
// player's level and mana), the special stats and the HUD join as those parts of the game do;
// the first three share one list of the classes already reset.
void ResetAllStats(engine::Scene& scene) { ResetSteps::ResetEnemies(scene); }

}  // namespace Kestrow::Saving
