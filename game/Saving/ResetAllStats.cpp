#include "game/Saving/ResetAllStats.h"

#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "game/Control/EnemyController.h"
#include "game/Control/TowerControl.h"
#include "game/Mana.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/PurchasableObject.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "game/Stats/UpgradeSystemSO.h"
#include "game/UI/UIControl.h"
#include "game/UI/UpgradePanel.h"

namespace Kestrow::Saving {

namespace {

using ResetSteps::ClassList;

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

namespace ResetSteps {

// Every shop character back to a fresh game: its rates, its stored and special-stat levels,
// and its purchase flag (with `keepStarters`, not the three starters, which a new game owns from
// the start).
void ResetShopCharacters(engine::Scene& scene, ClassList& classList, bool keepStarters) {
  for (Stats::PurchasableObject* purchasable : scene.FindObjectsOfTypeAll<Stats::PurchasableObject>()) {
    auto* stats = purchasable->GetComponent<Stats::BaseStats>();
    if (!stats || classList.contains(stats->GetCharacterClass())) continue;
    if (stats->infinitiveData) {
      stats->infinitiveData->ResetInfinitiveData();
      if (!keepStarters || !IsStarter(stats->GetCharacterClass())) purchasable->ResetPurchaseState();
    }
    if (auto* special = purchasable->GetComponent<Stats::SpecialStats>())
      if (special->specialStatsData) special->specialStatsData->ResetAllStats();
    ResetLevel(purchasable->gameObject());
    classList.insert(stats->GetCharacterClass());
  }
}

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

void RefreshHealthBar(engine::Scene& scene) {
  if (auto* ui = scene.FindObjectOfType<UI::UIControl>(true)) ui->RegenerateHealthBar();
}

// The tower back to a fresh one: rates, health, its health table, level, slots and picture;
// and the player, whose level follows the tower's, back to level 1 with its mana.
void ResetTowerStats(engine::Scene& scene, ClassList& classList) {
  auto* panel = scene.FindObjectOfType<UI::UpgradePanel>(true);
  engine::GameObject* player = scene.FindWithTag("Player");
  for (Control::TowerControl* tower : scene.FindObjectsOfTypeAll<Control::TowerControl>()) {
    engine::GameObject& object = tower->gameObject();
    auto* stats = object.GetComponent<Stats::BaseStats>();
    if (object.activeInHierarchy() && !object.isTemplate()) {
      if (stats && stats->infinitiveData) stats->infinitiveData->ResetInfinitiveData();
      if (auto* health = object.GetComponent<Stats::Health>()) health->RegenerateHealth();
      if (panel && panel->GetTowerUpgradeData()) panel->GetTowerUpgradeData()->SetStatLevel(1);
      ResetLevel(object);
      tower->ResetTower();
    }
    if (stats) classList.insert(stats->GetCharacterClass());
    if (player) {
      ResetLevel(*player);
      if (auto* mana = player->GetComponent<Mana>()) mana->RegenerateManaStat();
    }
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

}  // namespace ResetSteps

// The order is fixed: shop characters, enemies, tower, special stats, the HUD's health bar; the
// shop and tower steps share one list of the classes already reset.
void ResetAllStats(engine::Scene& scene) {
  ClassList classList;
  ResetSteps::ResetShopCharacters(scene, classList, /*keepStarters=*/true);
  ResetSteps::ResetEnemies(scene);
  ResetSteps::ResetTowerStats(scene, classList);
  ResetSteps::ResetSpecialStats(scene);
  ResetSteps::RefreshHealthBar(scene);
}

}  // namespace Kestrow::Saving
