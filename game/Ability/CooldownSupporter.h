#pragma once
// CooldownSupporter: while its character stands on the field, the abilities of the matching
// characters cool down faster. Its rate (a percentage from its own stats, read once) goes into
// the cooldown modifier of their special-stat values, which CooldownStore applies at every
// cooldown start, so the slot bars fill sooner from the next use on.
//
// Values assets are shared (every ent may read one table, and a placed character always
// shares its template's), so the rate is added once per distinct asset, and exactly the
// assets it was added to, in the reset generation it was added in, are taken back. A new game
// between the two (which clears the modifiers) makes the take-back remove nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/LazyValue.h"
#include "game/Ability/EffectStat.h"

namespace Kestrow::Stats {
class SpecialValuesSO;
}

namespace Kestrow::Ability {

class CooldownSupporter : public engine::Component {
 public:
  enum class AbilityType { Manuel = 0, Auto = 1, All = 2 };

  // ---- authored ----
  EffectStat effectStat = EffectStat::First;
  AbilityType targetAbilityType = AbilityType::Auto;
  bool hasSpecialTarget = true;  // only characters tagged targetTag
  std::string targetTag;

  // ---- run time ----
  Stats::Stat selectedStat = Stats::Stat::AbilityEffectPercentage;
  engine::LazyValue<float> effectRate{[this] { return GetEffectValue(); }};  // percent, read once
  bool isQuitting = false;

  static void DeclareFields(engine::Fields<CooldownSupporter>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { isQuitting = true; }

  void SelectStat();
  float GetEffectValue();
  void SetModifier();
  void TakeBackModifier();

  // The values assets the rate now sits in.
  size_t ModifiedAssetCount() const { return applied_.size(); }

 private:
  struct Applied {
    Stats::SpecialValuesSO* values;  // data assets live for the whole run
    int generation;
  };
  std::vector<Stats::SpecialValuesSO*> MatchingValues() const;

  std::vector<Applied> applied_;
  float appliedRate_ = 0;
};

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::CooldownSupporter::AbilityType> {
  using T = Kestrow::Ability::CooldownSupporter::AbilityType;
  static constexpr std::pair<std::string_view, T> values[] = {
      {"Manuel", T::Manuel}, {"Auto", T::Auto}, {"All", T::All}};
};
