#include "game/Stats/CurrentLevelControl.h"

#include "engine/core/GameObject.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/InfinitiveStats.h"

namespace Kestrow::Stats {

void CurrentLevelControl::Awake() {
  if (auto* stats = GetComponent<BaseStats>()) characterClass = stats->GetCharacterClass();
}

void CurrentLevelControl::Start() {
  if (auto* stats = GetComponent<BaseStats>()) stats->onLevelUp.Subscribe(*this, [this] { UpgradeCharacter(); });
}

int CurrentLevelControl::GetLevel() const { return levelData ? levelData->GetLevel() : 1; }

void CurrentLevelControl::UpgradeCharacter() {
  if (!levelData) return;
  levelData->IncreaseLevel();
  level = levelData->GetLevel();
  if (!levelData->IsCertainIncreasing()) return;

  auto* stats = GetComponent<BaseStats>();
  if (InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr) {
    // 32-bit factor applied to the 64-bit rates; a zero rate stays zero.
    double factor = static_cast<double>(levelData->GetUpgradePercentage() / 100.0f + 1.0f);
    if (scaling->GetAbilityDamageRate() != 0) scaling->SetAbilityDamageRate(scaling->GetAbilityDamageRate() * factor);
    if (scaling->GetDamageRate() != 0) scaling->SetDamageRate(scaling->GetDamageRate() * factor);
    if (scaling->GetHealthRate() != 0) scaling->SetHealthRate(scaling->GetHealthRate() * factor);
  }
  if (gameObject().activeInHierarchy()) levelUp.Raise();
}

}  // namespace Kestrow::Stats
