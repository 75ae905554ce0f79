#pragma once
// Implemented by a standing damage area (the hazard a damage-area ability drops): the ability
// hands it its damage per hit, the seconds between hits and the aimed radius right after
// creating it.
#include <cstdint>

namespace Kestrow::Ability {

class IContinuousDamageArea {
 public:
  virtual ~IContinuousDamageArea() = default;
  virtual void ConfigDamageArea(int64_t damage, float hitRate, float areaRadius) = 0;
};

}  // namespace Kestrow::Ability
