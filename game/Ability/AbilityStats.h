#pragma once
// The user's numbers that effects scale with. A user without stats deals and lasts nothing.
//   ability damage       the endless-scaling ability damage of the user's class
//   base effect time     the class's effect time at its starting level (later level-ups
//                        leave it alone, so a levelled character keeps its per-hit amount
//                        and hits for longer instead)
//   current effect time  the effect time at the current level, modifiers included
#include "game/Stats/Stat.h"

namespace engine {
class GameObject;
}

namespace Kestrow::Ability {

double AbilityDamageOf(const engine::GameObject* user);
float BaseEffectTimeOf(const engine::GameObject* user);
float CurrentEffectTimeOf(const engine::GameObject* user);
// Any stat of the user at its level, modifiers included.
float StatOf(const engine::GameObject* user, Stats::Stat stat);

}  // namespace Kestrow::Ability
