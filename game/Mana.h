#pragma once
// Mana: the main player's shared pool (on the object tagged "Player") that every ability use
// pays from. It starts full, regenerates only while a battle runs, and shows itself on a bar
// and a number. Its maximum and regeneration come from the player's stats (class Player).
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LazyValue.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow {

class Mana : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Slider> manaSlider;
  engine::Handle<engine::Text> manaValue;
  // Regeneration stops here. Taken from the stats when the pool starts; a player without
  // stats keeps the authored value.
  float maxMana = 100;

  // ---- run time ----
  engine::LazyValue<float> mana{[this] { return GetMaxMana(); }};
  float manaRegenRate = 0;           // mana per second
  float manaModifierPercentage = 0;  // the supporters' regeneration bonuses, summed
  engine::Handle<Core::ShowHideGameobjects> gameController;

  static void DeclareFields(engine::Fields<Mana>& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  float GetMana() { return mana.value(); }
  // No lower bound: callers test GetMana first.
  void UseMana(float manaToUse) { mana = mana.value() - manaToUse; }
  void AddMana(float addition);
  void SupportMana(float extraMana) { AddMana(extraMana); }
  void MaximizeMana() { mana = GetMaxMana(); }
  // After a stat change (tower upgrade, new game): maximum, fill and rate from the stats.
  void RegenerateManaStat();
  void AddModifierForMana(float modifierPercentage);
  void RegenerateManaModifier() { manaRegenRate = GetRegenRate(); }
  // A timed regeneration boost: multiplies the rate by 1 + p/100, or divides it back.
  void SupportManaRegen(float percentage, bool isPositive);

  float GetMaxMana();
  float GetRegenRate();

 private:
  void ShowValue();

  // The number on the label, so the text is rebuilt only when it changes.
  long shownValue_ = std::numeric_limits<long>::min();
};

}  // namespace Kestrow
