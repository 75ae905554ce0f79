#pragma once
// What every guide needs: whether this run is a new game (the only one guides take part in),
// showing and hiding the objects a guide authored, and pausing the game for a step without
// fighting the pause panel over the time scale.
#include "engine/core/GameObject.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Guide {

// A new game: no save was loaded when the app started and the first wave is still to be won.
// A returning player never sees a tutorial again, and no guide pays its grant twice.
bool IsNewGame(engine::Scene& scene);

// When a guide first starts: finds the controller into `controller` and, in a game that is not
// new (or without a controller), removes the guide's object and answers false.
bool JoinNewGame(engine::Component& guide, engine::Handle<Core::ShowHideGameobjects>& controller);

// Takes every guide out of the scene (destroyed at the end of the frame), for runs that play no
// tutorial: tests of other parts and the benchmarks.
void RemoveGuides(engine::Scene& scene);

void Show(const engine::Handle<engine::GameObject>& object, bool visible);

// The speed a guide step that pauses now must go on at afterwards: the running speed, or,
// when the game is already held (the pause panel), the speed the panel will go on at.
float SpeedBeforePause(engine::Scene& scene);

// Ends a guide's pause at `speed`. Over the open pause panel the time scale stays at 0 and
// the panel goes on at `speed` when it closes; after the battle is over the return to the
// menu owns the speed and nothing is touched.
void ResumeAfterPause(engine::Scene& scene, const Core::ShowHideGameobjects* controller, float speed);

}  // namespace Kestrow::Guide
