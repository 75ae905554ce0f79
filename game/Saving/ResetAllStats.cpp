#include "game/Saving/ResetAllStats.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/Control/EnemyController.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/PurchasableObject.h"
#include "game/UI/UIControl.h"

namespace Kestrow::Saving {

namespace ResetSteps {

namespace {

bool IsStarter(Stats::CharacterClass characterClass) {
  using Stats::CharacterClass;
  return characterClass == CharacterClass::FlameEnt || characterClass == CharacterClass::BomberEnt ||
         characterClass == CharacterClass::KnightEnt;
}

void ResetLevel(engine::GameObject& object) {
  if (auto* levels = object.GetComponent<Stats::CurrentLevelControl>(); levels && levels->levelData)
    levels->levelData->ResetLevel();
}

}  // namespace

void ResetShopCharacters(engine::Scene& scene, ClassList& classList, bool keepStarters) {
  for (Stats::PurchasableObject* purchasable : scene.FindObjectsOfTypeAll<Stats::PurchasableObject>()) {
    auto* stats = purchasable->GetComponent<Stats::BaseStats>();
    if (!stats || classList.contains(stats->GetCharacterClass())) continue;
    if (stats->infinitiveData) {
      stats->infinitiveData->ResetInfinitiveData();
      if (!keepStarters || !IsStarter(stats->GetCharacterClass())) purchasable->ResetPurchaseState();
    }
    ResetLevel(purchasable->gameObject());
    classList.insert(stats->GetCharacterClass());
  }
}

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

void ResetTowerAndPlayerLevels(engine::Scene& scene) {
  for (const char* tag : {"Tower", "Player"})
    if (engine::GameObject* object = scene.FindWithTag(tag)) ResetLevel(*object);
}

void RefreshHealthBar(engine::Scene& scene) {
  if (auto* ui = scene.FindObjectOfType<UI::UIControl>(true)) ui->RegenerateHealthBar();
}

}  // namespace ResetSteps

// The order is fixed: shop characters, enemies, tower, special stats, the HUD's health bar. The
// special-stat levels of the shop characters, the rest of the tower (rates, health, upgrade
// table, slots, skin, the player's mana), the special stats and the HUD join as those parts of
// the game do; the shop and tower steps share one list of the classes already reset.
void ResetAllStats(engine::Scene& scene) {
  ResetSteps::ClassList classList;
  ResetSteps::ResetShopCharacters(scene, classList, /*keepStarters=*/true);
  ResetSteps::ResetEnemies(scene);
  // Until the tower's own controller joins, its level and the player's go back to 1 here.
  ResetSteps::ResetTowerAndPlayerLevels(scene);
}

}  // namespace Kestrow::Saving
