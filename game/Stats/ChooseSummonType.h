#pragma once
// ChooseSummonType: on each summoned unit. It tells the kind of unit, and a unit configured
// with a lifetime (the spawning effect does so right after creating it) leaves the field once
// that much game time has passed, its slider counting down what is left.
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/Stats/SummonType.h"

namespace Kestrow::Stats {

class ChooseSummonType : public engine::Component {
 public:
  // ---- authored ----
  SummonType summonType = SummonType::WARRIOR;
  engine::Handle<engine::Slider> lifetimeSlider;  // may be absent
  float lifetime = 100;  // seconds of game time

  // ---- run time ----
  float timer = 0;
  bool isArcher = false;  // the unit has a limited life

  static void DeclareFields(engine::Fields<ChooseSummonType>& f) {
    f.Add("summonType", &ChooseSummonType::summonType);
    f.Add("lifetimeSlider", &ChooseSummonType::lifetimeSlider);
    f.Add("lifetime", &ChooseSummonType::lifetime);
  }

  void Start() override;
  void Update() override;

  SummonType GetSummonType() const { return summonType; }
  void ConfigureSummon(float newLifetime);
};

}  // namespace Kestrow::Stats
