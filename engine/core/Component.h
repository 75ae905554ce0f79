#pragma once
// Component: one behaviour attached to a GameObject. The scene calls, in this order:
//   Awake      when the object is created or cloned active, else when first activated
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, deferred to just before the component's first frame call, so code
//              that clones a template can configure the clone first
//   Update / LateUpdate every frame, FixedUpdate every physics step (only types that
//              override them are called: overrides must be public)
//   OnTriggerEnter2D / OnTriggerStay2D / OnTriggerExit2D on contacts of the object's colliders
//   OnDisable  when disabled or deactivated, OnDestroy when destroyed (if it was awake)
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class AssetDatabase;
class Collider2D;
class Routine;
class RoutineHandle;
struct Time;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  // Inline on purpose: nearly every Update asks for it.
  const Time& time() const { return *time_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awake() const { return awake_; }
  bool started() const { return started_; }

  const ComponentTypeInfo& typeInfo() const { return *typeInfo_; }
  // Null only while a component is being built, before it joins an object.
  const ComponentTypeInfo* typeInfoIfAttached() const { return typeInfo_; }
  const std::string& typeName() const { return typeInfo_->name; }

  // Lifecycle callbacks; see the table above.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  // The app goes to the background (true) or comes back (false); the app quits.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Called on templates and scene objects once their content is loaded; report faults
  // that a field's type alone cannot catch (a wave plan with no sub-waves).
  virtual void Validate(std::vector<std::string>& /*problems*/) const {}
  // A touch or click went down on one of this object's colliders (and not on the UI).
  virtual void OnPointerDown() {}

  // Timed routines owned by this component. The first step runs inside StartRoutine; all
  // of them stop when the object is deactivated or destroyed. Refused (with a warning) on
  // an object that is not active.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  template <typename T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class ComponentList;

  GameObject* gameObject_ = nullptr;
  const Time* time_ = nullptr;  // its scene's, set with gameObject_
  const ComponentTypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool destroyPending_ = false;
  // Slots in the scene's call lists (-1 when not listed): start, update, late, fixed.
  int32_t listSlot_[4] = {-1, -1, -1, -1};
};

}  // namespace engine
