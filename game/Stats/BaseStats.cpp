#include "game/Stats/BaseStats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/EnemyPowerRate.h"
#include "game/Stats/IModifierProvider.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/Progression.h"

namespace Kestrow::Stats {

void BaseStats::Awake() {
  isLevelInitialized = true;
  currentLevelControl = GetComponent<CurrentLevelControl>();
  NoteEnemyPowerRateSource(scene());
}

// Forced here, not on creation: a save is restored while the scene is being built, before
// anything starts, so the cache is taken from the restored level.
void BaseStats::Start() { currentLevel.ForceInit(); }

void BaseStats::Validate(std::vector<std::string>& problems) const {
  if (progression && !progression->HasClass(characterClass))
    problems.push_back("the stat table '" + progression->id() + "' has no row for " +
                       std::string(engine::EnumToString(characterClass)));
}

CurrentLevelControl* BaseStats::LevelControl() const {
  if (CurrentLevelControl* control = currentLevelControl.get()) return control;
  return GetComponent<CurrentLevelControl>();
}

// A controller without level data has nothing stored; the character then reads its
// starting level, as one without a controller does.
int BaseStats::StoredLevel() const {
  CurrentLevelControl* control = LevelControl();
  return control && control->HasLevelData() ? control->GetLevel() : startingLevel;
}

int BaseStats::CalculateLevel() const {
  int stored = StoredLevel();
  if (!infoStat || !infoStat->hasMaxLevel) return stored;
  return std::min(stored, infoStat->maxLevel);
}

int BaseStats::GetLevel() {
  if (isLevelInitialized) return currentLevel.value();
  return StoredLevel();
}

float BaseStats::GetStat(Stat stat) {
  int level = GetLevel();
  if (level == 0) level = 1;
  float base = 0;
  if (progression) {
    base = progression->GetStat(stat, characterClass, level);
  } else {
    engine::LogWarning(gameObject().name(), ": no stat table to read ", engine::EnumToString(stat), " from");
  }

  float additive = 0;
  float percentage = 0;
  for (IModifierProvider* provider : gameObject().GetComponents<IModifierProvider>()) {
    for (float v : provider->GetAdditiveModifiers(stat)) additive += v;
    for (float v : provider->GetPercentageModifiers(stat)) percentage += v;
  }
  return (base + additive) * (percentage / 100.0f + 1.0f);
}

void BaseStats::UpdateLevel() {
  int level = CalculateLevel();
  // A template never wakes, so nothing listens to its onLevelUp: it is upgraded directly.
  if (gameObject().activeInHierarchy() && !gameObject().isTemplate()) {
    if (currentLevel.value() < level) currentLevel = level;
    onLevelUp.Raise();
    return;
  }
  if (CurrentLevelControl* control = LevelControl()) control->UpgradeCharacter();
}

std::string BaseStats::SaveKey() const {
  return std::string(engine::EnumToString(characterClass)) + std::to_string(startingLevel);
}

engine::Json BaseStats::CaptureAsJToken() {
  engine::Json record = engine::Json::object();
  // Characters that never scale (the main player's mana pool) have nothing to keep.
  if (!infinitiveData) return record;
  // The rates travel as text, where the save's own check for numbers JSON cannot carry does not
  // look: a rate grown past a double would be written as null and lost.
  const InfinitiveData data = infinitiveData->GetData();
  for (double rate : {data.damage, data.abilityDamage, data.health, data.upgradeCost})
    if (!std::isfinite(rate)) throw std::runtime_error("an endless-scaling rate is not a finite number");
  // {"powerData": text, "<class><level>": {"powerData": text}}, built member by member: the
  // object's own insert searches and grows it, and every save writes one per character kind.
  engine::Json text = data.ToJsonText();
  engine::Json nested = engine::Json::object();
  nested.get_ref<engine::Json::object_t&>().emplace_back("powerData", text);
  auto& members = record.get_ref<engine::Json::object_t&>();
  members.reserve(2);
  members.emplace_back("powerData", std::move(text));
  members.emplace_back(SaveKey(), std::move(nested));
  return record;
}

void BaseStats::RestoreFromJToken(const engine::Json& state) {
  if (!infinitiveData) return;

  // Enemies that follow the power rate take it, not their saved rates, once enemies have grown.
  if (infinitiveData->IsDependentEnemy()) {
    double powerRate = CurrentEnemyPowerRate();
    if (powerRate > 1) {
      infinitiveData->SetHealthRate(powerRate);
      infinitiveData->SetDamageRate(powerRate);
      return;
    }
  }

  const std::string where = gameObject().name() + " (" + SaveKey() + ")";
  if (!state.is_object()) {
    engine::LogWarning("BaseStats restore of ", where, ": expected an object, got ", state.type_name(),
                       "; rates kept");
    return;
  }
  auto nested = state.find(SaveKey());
  if (nested == state.end()) return;
  if (!nested->is_object()) {
    engine::LogWarning("BaseStats restore of ", where, ": \"", SaveKey(), "\" is not an object; rates kept");
    return;
  }
  auto powerData = nested->find("powerData");
  if (powerData == nested->end()) return;
  if (!powerData->is_string()) {
    engine::LogWarning("BaseStats restore of ", where, ": \"powerData\" is ", powerData->type_name(),
                       ", not text; rates kept");
    return;
  }
  InfinitiveData read;
  std::string error;
  if (!InfinitiveData::FromJsonText(powerData->get<std::string>(), read, error)) {
    engine::LogWarning("BaseStats restore of ", where, ": \"powerData\" ", error, "; rates kept");
    return;
  }
  infinitiveData->SetData(read);
}

}  // namespace Kestrow::Stats
