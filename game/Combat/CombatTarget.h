#pragma once
// CombatTarget: marks a unit as something the player's side can aim at. Enemy templates carry it,
// and the wave plans refer to enemy templates through it.
#include "engine/core/GameObject.h"

namespace Kestrow::Combat {

class CombatTarget : public engine::Component {};

}  // namespace Kestrow::Combat
