#pragma once
// ResetAllStats: a new game for the shared data assets. Deleting a save reloads the scene, which
// rebuilds every scene object from its authored state, but the data assets live for the whole run
// and keep what the game did to them, so they are put back here first.
//
// The JSON delete and the binary one (SavingSystem) reset slightly different things (the binary
// one also un-buys the starters, leaves modifiers and the key-value store), so they share the
// steps below rather than one procedure.
#include <set>

#include "game/Stats/CharacterClass.h"

namespace engine {
class Scene;
}

namespace Kestrow::Saving {

// The JSON save's delete.
void ResetAllStats(engine::Scene& scene);

namespace ResetSteps {
// The classes whose shop and tower data have been reset already: templates and their clones
// share one asset per class, so each is reset once.
using ClassList = std::set<Stats::CharacterClass>;
// Every shop character's rates and level back to a new game's, and its purchase flag (the three
// starters keep theirs with `keepStarters`: a new game owns them from the start).
void ResetShopCharacters(engine::Scene& scene, ClassList& classList, bool keepStarters);
// Every enemy kind's endless scaling back to its first wave, templates included.
void ResetEnemies(engine::Scene& scene);
// The tower back to a fresh one (rates, health, health table, level, slots, picture) and the
// player, whose level follows the tower's, back to level 1 with its mana.
void ResetTowerStats(engine::Scene& scene, ClassList& classList);
// Every special-stat level back to 1 and every supporter modifier back to 0.
void ResetSpecialStats(engine::Scene& scene);
// The HUD's tower health bar follows the tower's (reset) full health.
void RefreshHealthBar(engine::Scene& scene);
}  // namespace ResetSteps

}  // namespace Kestrow::Saving
