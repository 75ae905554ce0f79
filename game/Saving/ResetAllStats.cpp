#include "game/Saving/ResetAllStats.h"

#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "game/Control/EnemyController.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialValuesSO.h"

namespace Kestrow::Saving {

namespace {

// Every enemy kind's endless scaling back to its first wave, templates included: that is where
// the next battle's enemies come from. Kinds share one asset per class and starting level, so
// each is reset once.
void ResetEnemies(engine::Scene& scene) {
  std::set<std::string> done;
  for (Control::EnemyController* enemy : scene.FindObjectsOfTypeAll<Control::EnemyController>()) {
    auto* stats = enemy->GetComponent<Stats::BaseStats>();
    if (!stats || !stats->infinitiveData) continue;
    if (!done.insert(stats->SaveKey()).second) continue;
    stats->infinitiveData->ResetInfinitiveData();
  }
}

// Every special-stat level back to 1 and every supporter modifier back to 0. Supporters still
// in the old scene take their modifiers back when the reload disables them; the values asset's
// new reset generation makes that take-back remove nothing.
void ResetSpecialStats(engine::Scene& scene) {
  for (Stats::SpecialStats* special : scene.FindObjectsOfTypeAll<Stats::SpecialStats>()) {
    special->ResetAllSpecialStats();
    if (Stats::SpecialValuesSO* values = special->GetSpecialValues()) values->ResetModifiers();
  }
}

}  // namespace

// The order is fixed: shop characters, enemies, tower, special stats, the HUD's health bar. The
// steps for the shop characters (rates, purchase flags with the three starters kept, stored and
// special-stat levels), the tower (rates, health, upgrade table, level, slots, skin, and the
// player's level and mana), the special stats and the HUD join as those parts of the game do;
// the first three share one list of the classes already reset.
void ResetAllStats(engine::Scene& scene) {
  ResetEnemies(scene);
  ResetSpecialStats(scene);
}

}  // namespace Kestrow::Saving
