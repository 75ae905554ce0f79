#pragma once
// CooldownStore: on every character that carries an ability. It keeps one countdown per
// ability that is cooling down, drives the character's cooldown bar in its slot button and
// colours the bar's fill by readiness (blue: ready, cyan: cooling down).
//
// The cooldown bonus of the character's special stats is applied here, once, to every
// countdown that starts: callers pass the plain CooldownTime stat, whether a use starts it
// or the controller pre-charges an automatic ability when a battle begins.
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LazyValue.h"
#include "game/Stats/IModifierProvider.h"

namespace engine {
class Slider;
}
namespace Kestrow::Ability {
class Ability;
}
namespace Kestrow::Stats {
class BaseStats;
}

namespace Kestrow::Combat {

class CooldownStore : public engine::Component, public Stats::IModifierProvider {
 public:
  // ---- authored ----
  engine::Handle<engine::Slider> cooldownSlider;
  engine::Handle<engine::GameObject> fillArea;  // the bar's fill (an Image), may be absent
  // A summoner whose automatic ability is not pre-charged when a battle starts.
  bool isSummonerAuto = false;

  // ---- run time ----
  std::unordered_map<const Ability::Ability*, float> cooldownTimers;        // seconds left
  std::unordered_map<const Ability::Ability*, float> initialCooldownTimes;  // seconds at start
  engine::Handle<Stats::BaseStats> baseStats;
  // The character's ability, taken from its CurrentAbility when it starts. A store used
  // before that (or on a character without one) counts for the first ability it starts.
  const Ability::Ability* currentAbility = nullptr;
  float sliderValue = 0;  // elapsed part of the running cooldown; the nominal time when ready
  // The character's nominal cooldown, bonus included.
  engine::LazyValue<float> cooldownTime{[this] { return NominalCooldownTime(); }};

  static void DeclareFields(engine::Fields<CooldownStore>& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartCooldown(const Ability::Ability* ability, float cooldownTime);
  float GetTimeRemaining(const Ability::Ability* ability) const;
  float GetFractionRemaining(const Ability::Ability* ability) const;
  // Ready one frame later: the countdown of the character's ability drops to 0.
  void ResetCooldown();
  // After a stat or special-stat upgrade.
  void RegenerateCooldownTime() { cooldownTime = NominalCooldownTime(); }
  bool IsSummonerAuto() const { return isSummonerAuto; }

  // A stat modifier provider that changes nothing: the cooldown bonus is applied to the
  // countdown itself, not to the CooldownTime stat (which the upgrade panels show plain).
  std::vector<float> GetAdditiveModifiers(Stats::Stat) override { return {}; }
  std::vector<float> GetPercentageModifiers(Stats::Stat) override { return {}; }

 private:
  float NominalCooldownTime();
  float BonusFactor() const;

  float barMaximum_ = 0;  // the bar's maximum: the length of the last countdown started
  std::vector<const Ability::Ability*> keys_;  // reused snapshot of the running countdowns
};

}  // namespace Kestrow::Combat
