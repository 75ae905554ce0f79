#include "game/Combat/Reviver.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Control/SummonTeamControl.h"
#include "game/Control/WarriorSummonControl.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow::Combat {

void Reviver::DeclareFields(engine::Fields<Reviver>& f) {
  f.Add("basePointX", &Reviver::basePointX);
  f.Add("minY", &Reviver::minY);
  f.Add("maxY", &Reviver::maxY);
}

void Reviver::Awake() { summonTeamControl = Control::SummonTeamControl::Find(scene()); }

void Reviver::OnEnable() {
  if (!summonTeamControl) summonTeamControl = Control::SummonTeamControl::Find(scene());
  if (summonTeamControl) summonTeamControl->SetReviver(this);
}

// Only our own registration is withdrawn: a reviver enabled after this one has replaced it,
// and it must keep working when this one leaves.
void Reviver::OnDisable() {
  if (isQuitting || !summonTeamControl) return;
  if (summonTeamControl->reviver.get() == this) summonTeamControl->SetReviver(nullptr);
}

float Reviver::GetChance() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(Stats::Stat::AbilityEffectPercentage) : 0;
}

engine::GameObject* Reviver::ReviveCharacter(Stats::CharacterClass summonClass) {
  float chance = GetChance();
  int roll = engine::Random().Range(0, 100);
  if (chance < float(roll)) return nullptr;
  float y = engine::Random().Range(minY, maxY);
  // Stored templates and warriors waiting inactive in the scene; the copy takes over its
  // source's active flag.
  for (auto* warrior : scene().FindObjectsOfTypeAll<Control::WarriorSummonControl>()) {
    engine::GameObject& source = warrior->gameObject();
    if (source.activeInHierarchy() && !source.isTemplate()) continue;
    auto* stats = source.GetComponent<Stats::BaseStats>();
    if (!stats || stats->characterClass != summonClass) continue;
    return &scene().Instantiate(source, engine::Vec2{basePointX, y});
  }
  return nullptr;
}

}  // namespace Kestrow::Combat
