/*
 * Changes to an object that its scene has to hear of: name, tag, active flag, parent and
 * components. The setters return early when nothing changes. Otherwise they update the object and
 * the scene's lookups together, removing an old entry before the value it was filed under changes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::isTemplate() const { return !scene_->runsLifecycle(); }

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // A root is found by its name (Scene::Find): it is filed again under the new one.
  const bool root = !transform_.parent_;
  if (root) scene_->UnindexRoot(*this);
  name_ = std::move(name);
  if (root) scene_->IndexRoot(*this);
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  scene_->UnindexTag(*this);
  tag_ = std::move(tag);
  ++structureChanges_;
  scene_->IndexTag(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->RefreshActive(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == transform_.parent_) return;
  // Walks up from the new parent; meeting this object means a cycle, and so does passing the
  // object itself. Nothing has been changed yet when it returns.
  for (GameObject* p = parent; p; p = p->parent()) {
    if (p == this) {
      LogError("SetParent: '", name_, "' cannot become a child of its own descendant");
      return;
    }
  }
  // Read before the links change, because the world values depend on the old parent chain.
  Vec2 worldPos = transform_.position();
  float worldRot = transform_.rotation();
  // The branch takes its count of physics components along.
  const int carried = int(physicsBelow_);
  // With 3 carried, the old parent and its ancestors each lose 3 and the new chain gains 3; this
  // object's own count stays.
  if (GameObject* old = transform_.parent_) {
    std::erase(old->transform_.children_, this);
    if (carried) old->CountPhysicsBelow(-carried);
  } else {
    scene_->UnindexRoot(*this);
  }
  transform_.parent_ = parent;
  if (!parent) scene_->IndexRoot(*this);
  if (parent) {
    parent->transform_.children_.push_back(this);
    if (carried) parent->CountPhysicsBelow(carried);
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  transform_.Touch();
  scene_->RefreshActive(*this);
}

Component& GameObject::AddComponent(const ComponentTypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  Component& ref = *c;
  // These are set before AwakeAndEnable, so the component's callbacks can already use them.
  ref.gameObject_ = this;
  ref.time_ = &scene_->time();
  ref.typeInfo_ = &type;
  scene_->typeQueries_.Changed(ref);
  components_.push_back(std::move(c));
  componentCallbacks_ |= type.callbacks;
  ++structureChanges_;
  // Last, so the component is already in the list when it wakes. The reference survives growth of
  // the list, which holds pointers.
  if (activeInHierarchy_ && scene_->runsLifecycle()) scene_->AwakeAndEnable(ref);
  return ref;
}

// Compares addresses; the list's size means not found.
size_t GameObject::IndexOf(const Component& c) const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == &c) return i;
  return components_.size();
}

}  // namespace engine
