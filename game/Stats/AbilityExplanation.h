#pragma once
// One line of a shop character's ability description, in both languages; the shop may add a
// value line for it, coloured and signed by whether the effect helps the player.
#include <string>

#include "engine/core/Fields.h"

namespace Kestrow::Stats {

struct AbilityExplanation {
  std::string abilityFunctionEng;
  std::string abilityFunctionTr;
  bool useEffectText = false;
  bool isPositive = false;

  static void DeclareFields(engine::Fields<AbilityExplanation>& f) {
    f.Add("abilityFunctionEng", &AbilityExplanation::abilityFunctionEng);
    f.Add("abilityFunctionTr", &AbilityExplanation::abilityFunctionTr);
    f.Add("useEffectText", &AbilityExplanation::useEffectText);
    f.Add("isPositive", &AbilityExplanation::isPositive);
  }
};

}  // namespace Kestrow::Stats
