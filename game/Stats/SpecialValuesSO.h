#pragma once
// SpecialValuesSO (Type Object): the special-stat values per level, in percent, with the
// supporters' additions on top. Element level - 1 of a table holds the value at `level`; the
// number of levels of a stat is the length of its table. One table may serve many characters
// (a template and its placed copies always share one).
//
// Supporter modifiers are not saved: they live while their supporters are on the field.
// A new game clears them (ResetModifiers) while supporters may still stand in the old scene;
// their take-back on the reload must then remove nothing, which is what the reset generation
// is for.
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/Ability/Modifiers.h"

namespace Kestrow::Stats {

class SpecialValuesSO : public engine::DataAsset {
 public:
  std::vector<float> durability;
  std::vector<float> criticalChance;
  std::vector<float> criticalPercentage;
  std::vector<float> cooldownTimeBonus;

  float durabilityModifier = 0;
  float cri_C_Modifier = 0;
  float cri_Per_Modifier = 0;
  float cooldownModifier = 0;

  static void DeclareFields(engine::Fields<SpecialValuesSO>& f) {
    f.Add("durability", &SpecialValuesSO::durability);
    f.Add("criticalChance", &SpecialValuesSO::criticalChance);
    f.Add("criticalPercentage", &SpecialValuesSO::criticalPercentage);
    f.Add("cooldownTimeBonus", &SpecialValuesSO::cooldownTimeBonus);
  }

  // The table value at `level` plus the supporters' modifier. A level outside the table reads
  // its nearest end; an empty table has a value of 0.
  float GetCriticalChance(int level) const { return At(criticalChance, level) + cri_C_Modifier; }
  float GetCriticalPercentage(int level) const { return At(criticalPercentage, level) + cri_Per_Modifier; }
  float GetCooldownBonus(int level) const { return At(cooldownTimeBonus, level) + cooldownModifier; }
  float GetDurability(int level) const { return At(durability, level) + durabilityModifier; }

  float GetCri_C_MaxLevel() const { return float(criticalChance.size()); }
  float GetCri_P_MaxLevel() const { return float(criticalPercentage.size()); }
  float GetCooldownMaxLevel() const { return float(cooldownTimeBonus.size()); }
  float GetDurabilityMaxLevel() const { return float(durability.size()); }

  // Adds `addition` to the modifier `modifier` names; an unknown value does nothing.
  //
  // Contract for supporters: add once per distinct values asset, however many matching
  // characters share it, and keep the generation read just before adding. To take the
  // addition back call TakeBackModifier with the same addition and that generation, never
  // AddModifier(-addition): after a new game has reset the modifiers the take-back must
  // remove nothing.
  void AddModifier(float addition, Ability::Modifiers modifier);
  // Undoes an AddModifier made in `addedInGeneration`; nothing once a reset came between.
  void TakeBackModifier(float addition, Ability::Modifiers modifier, int addedInGeneration);
  // All four modifiers back to 0; starts a new generation.
  void ResetModifiers();
  int GetResetGeneration() const { return resetGeneration; }

 private:
  static float At(const std::vector<float>& table, int level);
  float* ModifierFor(Ability::Modifiers modifier);

  int resetGeneration = 0;
};

}  // namespace Kestrow::Stats
