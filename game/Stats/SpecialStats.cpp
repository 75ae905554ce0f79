/*
 * Turns a character's bought levels into stat values, sells the next level for diamonds, and saves
 * and restores the levels. An upgrade raises a level in the SpecialStatsData asset, takes the
 * diamonds from a purse and, for the stats copied into fields here, looks the values up again in
 * SpecialValuesSO. Those copies are written here only by RefreshCurrentValues, while GetDurability
 * and GetCooldownModifier read level and table on each call. Capture and restore share one format,
 * a JSON object wrapped in a JSON string.
 */
#include "game/Stats/SpecialStats.h"

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/JsonWrite.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Combat/CooldownStore.h"
#include "game/Shop/DiamondCostSO.h"
#include "game/Shop/Purse.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"

namespace Kestrow::Stats {

void SpecialStats::DeclareFields(engine::Fields<SpecialStats>& f) {
  f.Add("specialStatsData", &SpecialStats::specialStatsData);
  f.Add("diamondCostData", &SpecialStats::diamondCostData);
  f.Add("specialStatsValues", &SpecialStats::specialStatsValues);
}

void SpecialStats::Start() { RefreshCurrentValues(); }

// Copies the values with the supporters' modifiers of this moment, so a modifier added later shows
// in the fields only after the next refresh. A stat whose flag is off is skipped and its field
// keeps what it held.
void SpecialStats::RefreshCurrentValues() {
  if (!specialStatsData || !specialStatsValues) return;
  if (specialStatsData->hasCri_Chance)
    currentCriticalChance = specialStatsValues->GetCriticalChance(specialStatsData->cri_Chance_Level);
  if (specialStatsData->hasCri_Per)
    currentCriticalPercentage = specialStatsValues->GetCriticalPercentage(specialStatsData->cri_Per_Level);
  if (specialStatsData->hasCooldown) cooldownTime = specialStatsValues->GetCooldownBonus(specialStatsData->cooldownLevel);
}

// ---- upgrades --------------------------------------------------------------------------------

void SpecialStats::PayDiamonds(int diamondCost, Shop::Purse* purse) {
  if (!purse)
    if (engine::GameObject* player = scene().FindWithTag("Player")) purse = player->GetComponent<Shop::Purse>();
  // Covers a scene without a player as well as a player without a Purse.
  if (!purse) {
    engine::LogError(gameObject().name(), ": no player purse to pay ", diamondCost, " diamonds from");
    return;
  }
  purse->SpendDiamond(diamondCost);
}

void SpecialStats::UpgradeCriticalChance(int diamondCost, Shop::Purse* purse) {
  if (!specialStatsData) return;
  specialStatsData->IncreaseCri_ChanceLevel();
  PayDiamonds(diamondCost, purse);
  RefreshCurrentValues();
}

void SpecialStats::UpgradeCriticalPercentage(int diamondCost, Shop::Purse* purse) {
  if (!specialStatsData) return;
  specialStatsData->IncreaseCri_Per_Level();
  PayDiamonds(diamondCost, purse);
  RefreshCurrentValues();
}

// Needs no refresh: durability has no copied field, and GetDurability looks it up when asked.
void SpecialStats::UpgradeDurability(int diamondCost, Shop::Purse* purse) {
  if (!specialStatsData) return;
  specialStatsData->IncreaseDurabilityLevel();
  PayDiamonds(diamondCost, purse);
}

void SpecialStats::UpgradeCooldownTime(int diamondCost, Shop::Purse* purse) {
  if (!specialStatsData) return;
  specialStatsData->IncreaseCooldownLevel();
  PayDiamonds(diamondCost, purse);
  RefreshCurrentValues();
  // Has to follow the level increase: GetCooldownModifier reads the level live, so an earlier
  // recompute would still get the old bonus. An inactive character skips this step.
  if (gameObject().activeInHierarchy())
    if (auto* store = GetComponent<Combat::CooldownStore>()) store->RegenerateCooldownTime();
}

void SpecialStats::ResetAllSpecialStats() {
  if (specialStatsData) specialStatsData->ResetAllStats();
}

float SpecialStats::GetDurability() const {
  if (!specialStatsData || !specialStatsValues) return 0;
  return specialStatsValues->GetDurability(specialStatsData->durabilityLevel);
}

float SpecialStats::GetCooldownModifier() const {
  if (!specialStatsData || !specialStatsValues || !specialStatsData->hasCooldown) return 0;
  return specialStatsValues->GetCooldownBonus(specialStatsData->cooldownLevel);
}

// ---- save record -----------------------------------------------------------------------------

// The levels travel as JSON text, written directly (every save writes one per unit kind): the
// same text as an object of these members in this order, dumped.
engine::Json SpecialStats::CaptureAsJToken() {
  // Restoring an empty object changes no level or flag, since RestoreFromJToken passes over
  // members it does not find.
  if (!specialStatsData) return "{}";
  const SpecialStatsData& d = *specialStatsData;
  std::string text;
  // The fixed text and four times "false" take 157 characters, which leaves 35 for the four levels
  // before the string has to grow.
  text.reserve(192);
  auto level = [&text](const char* member, int value) {
    text += member;
    engine::AppendJsonInteger(text, value);
  };
  auto flag = [&text](const char* member, bool value) {
    text += member;
    text += value ? "true" : "false";
  };
  // The first piece opens the object and each later one brings its own comma, so the order of
  // these calls matters. The names must match the ones RestoreFromJToken looks up.
  level("{\"cri_Chance_Level\":", d.cri_Chance_Level);
  level(",\"cri_Per_Level\":", d.cri_Per_Level);
  level(",\"cooldownLevel\":", d.cooldownLevel);
  level(",\"durabilityLevel\":", d.durabilityLevel);
  flag(",\"hasCri_Chance\":", d.hasCri_Chance);
  flag(",\"hasCri_Per\":", d.hasCri_Per);
  flag(",\"hasCooldown\":", d.hasCooldown);
  flag(",\"hasDurability\":", d.hasDurability);
  text += '}';
  return text;
}

// Writes `out` only on success, so a caller can pass the live field and keep its value on a
// refusal. With maxLevel 5, the numbers 1 to 5 pass, while 0, 6, 3.0 and the string "3" are
// refused.
bool SpecialStats::ReadLevel(const engine::Json& value, float maxLevel, int& out) {
  if (!value.is_number_integer()) return false;
  // Tested before the signed conversion, because the largest unsigned values do not fit an
  // int64_t.
  if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT_MAX)) return false;
  int64_t level = value.get<int64_t>();
  if (level < 1 || double(level) > double(maxLevel)) return false;
  out = int(level);
  return true;
}

void SpecialStats::RestoreFromJToken(const engine::Json& state) {
  if (!specialStatsData) return;
  const std::string& who = gameObject().name();
  if (!state.is_string()) {
    engine::LogWarning("SpecialStats restore of ", who, ": expected the levels as JSON text, got ", state.type_name(),
                       "; levels kept");
    return;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the warning below.
  engine::Json text = engine::Json::parse(state.get<std::string>(), nullptr, /*allow_exceptions=*/false);
  if (!text.is_object()) {
    engine::LogWarning("SpecialStats restore of ", who, ": the saved text is not a JSON object; levels kept");
    return;
  }
  SpecialStatsData& d = *specialStatsData;
  const SpecialValuesSO* values = specialStatsValues;
  auto level = [&](const char* name, int& field, float maxLevel) {
    auto it = text.find(name);
    // A member absent from the text keeps its field without a console line; only a present but
    // unusable one is reported.
    if (it == text.end()) return;
    if (!ReadLevel(*it, maxLevel, field))
      engine::LogWarning("SpecialStats restore of ", who, ": \"", name, "\" ", it->dump(),
                         " is not a level from 1 to ", maxLevel, "; kept ", field);
  };
  // Without a values asset the limit is 0, so no saved level can pass and the fields stay as they
  // are.
  level("cri_Chance_Level", d.cri_Chance_Level, values ? values->GetCri_C_MaxLevel() : 0);
  level("cri_Per_Level", d.cri_Per_Level, values ? values->GetCri_P_MaxLevel() : 0);
  level("cooldownLevel", d.cooldownLevel, values ? values->GetCooldownMaxLevel() : 0);
  level("durabilityLevel", d.durabilityLevel, values ? values->GetDurabilityMaxLevel() : 0);
  auto flag = [&](const char* name, bool& field) {
    auto it = text.find(name);
    if (it == text.end()) return;
    if (it->is_boolean()) field = it->get<bool>();
    else engine::LogWarning("SpecialStats restore of ", who, ": \"", name, "\" ", it->dump(), " is not a boolean; kept");
  };
  flag("hasCri_Chance", d.hasCri_Chance);
  flag("hasCri_Per", d.hasCri_Per);
  flag("hasCooldown", d.hasCooldown);
  flag("hasDurability", d.hasDurability);
  // Comes last because it reads both the levels and the flags restored above.
  RefreshCurrentValues();
}

}  // namespace Kestrow::Stats
