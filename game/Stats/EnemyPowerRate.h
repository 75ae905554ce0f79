#pragma once
// The game's enemy power rate, as the game-mode controller (ShowHideGameobjects) holds it:
// what the damage and health of enemies that follow it are scaled by.
//
// The endless-scaling assets that read it are shared data with no scene of their own, so the
// controller they read is the one last seen by a character waking in a live scene (every
// BaseStats reports its scene when it wakes). The reference is a handle: once that
// controller is destroyed the rate reads as neutral until another one is seen.
namespace engine {
class Scene;
}

namespace Kestrow::Stats {

// The rate read when no controller is known (tests and tools without a game controller):
// enemies at their base values.
inline constexpr double kNeutralEnemyPowerRate = 1.0;

double CurrentEnemyPowerRate();
// Remembers the scene's game-mode controller (the object tagged "GameController"), if it has one.
void NoteEnemyPowerRateSource(engine::Scene& scene);

}  // namespace Kestrow::Stats
