#pragma once
// SpawnInInstigatorEffect: shows a visual that belongs to the user of the ability (a glow,
// a banner in the sky while the ability runs). The visual is a child of the user, so it
// goes when the user goes, and removes itself after its lifetime.
//
// `tolerance` is the visual's world position, not an offset from the user: content places
// it where it should be seen on the field. Visuals that last the effect time are drawn at
// 1 / 1.89 of the template's size.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

enum class LifetimeType { EffectTime = 0, Certain = 1 };

class SpawnInInstigatorEffect : public EffectStrategy {
 public:
  engine::Handle<engine::GameObject> image;  // template
  engine::Vec2 tolerance;                    // world position of the visual
  LifetimeType lifetimeType = LifetimeType::Certain;
  float certainLifetime = 4;  // seconds, with Certain
  bool useAlphaEffect = true;  // the use is not reported finished by this effect

  static constexpr float kEffectTimeScaleDivisor = 1.89f;

  static void DeclareFields(engine::Fields<SpawnInInstigatorEffect>& f) {
    f.Add("image", &SpawnInInstigatorEffect::image);
    f.Add("tolerance", &SpawnInInstigatorEffect::tolerance);
    f.Add("lifetimeType", &SpawnInInstigatorEffect::lifetimeType);
    f.Add("certainLifetime", &SpawnInInstigatorEffect::certainLifetime);
    f.Add("useAlphaEffect", &SpawnInInstigatorEffect::useAlphaEffect);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;
};

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::LifetimeType> {
  static constexpr std::pair<std::string_view, Kestrow::Ability::LifetimeType> values[] = {
      {"EffectTime", Kestrow::Ability::LifetimeType::EffectTime}, {"Certain", Kestrow::Ability::LifetimeType::Certain}};
};
