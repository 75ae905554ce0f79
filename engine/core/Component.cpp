/*
 * Forwards a component's requests to its game object and scene, and hands out type numbers. The
 * component must be attached first, since gameObject_ starts null and is followed unchecked.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Scene& s = scene();
  // The flag is already stored at this point, so a component that is inactive or not yet awake
  // keeps the new value without a callback from here.
  if (!s.runsLifecycle() || !gameObject_->activeInHierarchy() || !awake_) return;
  if (enabled) s.EnableComponent(*this);
  else s.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A scene that does not run the lifecycle refuses too, with the same warning.
  if (!gameObject_->activeInHierarchy() || !scene().runsLifecycle()) {
    LogWarning("StartRoutine refused: '", gameObject_->name(), "' is not active");
    return RoutineHandle{};
  }
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { scene().routines().Stop(handle); }

void Component::StopAllRoutines() { scene().routines().StopAll(this); }

}  // namespace engine

namespace engine {

uint32_t ComponentTypeInfo::NextComponentTypeNumber() {
  // Atomic, so threads asking at the same time still get distinct numbers.
  static std::atomic<uint32_t> next{0};
  return next++;
}

}  // namespace engine
