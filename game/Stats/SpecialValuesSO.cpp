/*
 * Looks up per-level values and keeps the four supporter modifiers that are added on top of them.
 * Adding and taking back both find their field through ModifierFor, and the generation counter
 * links each take-back to the reset period its addition was made in.
 */
#include "game/Stats/SpecialValuesSO.h"

#include <algorithm>

namespace Kestrow::Stats {

float SpecialValuesSO::At(const std::vector<float>& table, int level) {
  if (table.empty()) return 0;
  // In a table of 5 values, level 0 reads element 0 and level 9 reads element 4. The empty test
  // must come first, or the upper bound would be -1.
  int index = std::clamp(level - 1, 0, int(table.size()) - 1);
  return table[size_t(index)];
}

float* SpecialValuesSO::ModifierFor(Ability::Modifiers modifier) {
  switch (modifier) {
    case Ability::Modifiers::Cooldown: return &cooldownModifier;
    case Ability::Modifiers::Durability: return &durabilityModifier;
    case Ability::Modifiers::Cri_C: return &cri_C_Modifier;
    case Ability::Modifiers::Cri_P: return &cri_Per_Modifier;
  }
  return nullptr;
}

void SpecialValuesSO::AddModifier(float addition, Ability::Modifiers modifier) {
  if (float* target = ModifierFor(modifier)) *target += addition;
}

void SpecialValuesSO::TakeBackModifier(float addition, Ability::Modifiers modifier, int addedInGeneration) {
  // The reset has already wiped this addition, so subtracting it now would leave the modifier
  // negative.
  if (addedInGeneration != resetGeneration) return;
  if (float* target = ModifierFor(modifier)) *target -= addition;
}

void SpecialValuesSO::ResetModifiers() {
  durabilityModifier = cri_C_Modifier = cri_Per_Modifier = cooldownModifier = 0;
  ++resetGeneration;
}

}  // namespace Kestrow::Stats
