#pragma once
// CyanColorEffect: tints the enemies among the targets for a while. Instant mode tints once
// after `startingDelay` and restores at the end of the effect time; continuous mode re-reads
// the area every 0.1 s through the effect time (catching enemies that walk in) and restores
// at its end. A persistent tint is never restored.
//
// The per-use values (colour, effect time, the tinted list) live in the use's routine and
// never on this shared asset: two characters may be tinting with it at once.
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class CyanColorEffect : public EffectStrategy {
 public:
  enum class ColorType { Cyan = 0, Red = 1, Blue = 2, Dark = 3, Green = 4 };

  ColorType colorType = ColorType::Cyan;
  bool useShader = false;  // also draw the tinted sprites in flat colour
  bool isContinuous = false;
  bool isPersistent = false;
  bool isAreaEffect = false;  // re-tint at every tick, even enemies already tinted
  float startingDelay = 0.16f;
  float constantEffectTime = 5;
  bool isConstantTime = false;

  static void DeclareFields(engine::Fields<CyanColorEffect>& f) {
    f.Add("colorType", &CyanColorEffect::colorType);
    f.Add("useShader", &CyanColorEffect::useShader);
    f.Add("isContinuous", &CyanColorEffect::isContinuous);
    f.Add("isPersistent", &CyanColorEffect::isPersistent);
    f.Add("isAreaEffect", &CyanColorEffect::isAreaEffect);
    f.Add("startingDelay", &CyanColorEffect::startingDelay);
    f.Add("constantEffectTime", &CyanColorEffect::constantEffectTime);
    f.Add("isConstantTime", &CyanColorEffect::isConstantTime);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

  // The colour of `colorType`; a value outside the list tints green.
  engine::Color SelectColor() const;

  // The enemies a use has tinted, in the order it tinted them. A continuous area tint asks
  // for every target at every tick whether it is listed: the set answers without a walk.
  struct TintedList {
    std::vector<engine::Handle<engine::GameObject>> objects;
    // The same objects by anchor: a listed handle keeps its anchor, which no other object
    // is then given.
    std::unordered_set<const engine::ObjectAnchor*> anchors;

    bool Contains(const engine::GameObject& o) const { return anchors.contains(o.anchor()); }
    void Add(engine::GameObject& o) {
      if (anchors.insert(o.anchor()).second) objects.emplace_back(&o);
    }
  };
  // The tint pass: tints the enemies among the targets (once each unless isAreaEffect) and
  // adds them to `changedTargetsList`.
  void ColorEffect(const AbilityData& data, engine::Color color, TintedList& changedTargetsList) const;
  // The restore pass: brings the listed enemies that still exist back to their own look.
  // It does nothing when the targets are empty at that moment.
  void SetDefaultColor(const AbilityData& data, const TintedList& changedTargetsList) const;

 private:
  engine::Routine ContinuousColorEffect(AbilityDataPtr data, engine::Color color);
  engine::Routine InstantColorEffect(AbilityDataPtr data, engine::Color color, float effectTime,
                                     std::function<void()> finished);
};

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::CyanColorEffect::ColorType> {
  using T = Kestrow::Ability::CyanColorEffect::ColorType;
  static constexpr std::pair<std::string_view, T> values[] = {
      {"Cyan", T::Cyan}, {"Red", T::Red}, {"Blue", T::Blue}, {"Dark", T::Dark}, {"Green", T::Green}};
};
