#include "game/Stats/CurrentLevelControl.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/InfinitiveStats.h"

namespace Kestrow::Stats {

// On creation rather than at the first start: a character bought and upgraded before its
// first frame (automation does this) would otherwise pay for a level it never gets.
void CurrentLevelControl::Awake() {
  if (auto* stats = GetComponent<BaseStats>()) {
    characterClass = stats->GetCharacterClass();
    stats->onLevelUp.Subscribe(*this, [this] { UpgradeCharacter(); });
  }
}

void CurrentLevelControl::Start() { levelUp.Subscribe(*this, [this] { LevelUpEffect(); }); }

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

CharacterClass CurrentLevelControl::RecordClass() const {
  if (auto* stats = GetComponent<BaseStats>()) return stats->GetCharacterClass();
  return characterClass;
}

engine::Json CurrentLevelControl::CaptureAsJToken() {
  if (!levelData) return "null";
  // {"level": n, "<class>": {"level": n}}, appended member by member (see BaseStats).
  const engine::Json level = levelData->GetLevel();
  engine::Json record = engine::Json::object();
  engine::Json nested = engine::Json::object();
  nested.get_ref<engine::Json::object_t&>().emplace_back("level", level);
  auto& members = record.get_ref<engine::Json::object_t&>();
  members.reserve(2);
  members.emplace_back("level", level);
  members.emplace_back(std::string(engine::EnumToString(RecordClass())), std::move(nested));
  return record;
}

namespace {
// A level is a whole number from 1 to the int maximum. Files we write hold a JSON integer; a
// whole-valued fraction ("4.0", from a hand-edited file) is the same level.
bool ReadLevel(const engine::Json& value, int& out) {
  constexpr double kMax = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v < 1 || v > uint64_t(kMax)) return false;
    out = int(v);
    return true;
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v < 1 || v > int64_t(kMax)) return false;
    out = int(v);
    return true;
  }
  if (value.is_number_float()) {
    double v = value.get<double>();
    if (!std::isfinite(v) || std::floor(v) != v || v < 1 || v > kMax) return false;
    out = int(v);
    return true;
  }
  return false;
}
}  // namespace

void CurrentLevelControl::RestoreFromJToken(const engine::Json& state) {
  if (!levelData || !state.is_object()) return;
  const std::string className(engine::EnumToString(RecordClass()));
  auto nested = state.find(className);
  if (nested == state.end() || !nested->is_object()) return;
  auto saved = nested->find("level");
  if (saved == nested->end()) return;
  int read = 0;
  if (!ReadLevel(*saved, read)) {
    engine::LogWarning("CurrentLevelControl on '", gameObject().name(), "': saved ", className, " level ",
                       saved->dump(), " is not a whole number from 1 up; keeping level ", levelData->GetLevel());
    return;
  }
  levelData->SetLevel(read);
}

}  // namespace Kestrow::Stats
