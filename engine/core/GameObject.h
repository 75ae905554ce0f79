#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag, a transform
// and an ordered list of components. Created, cloned and destroyed through its Scene.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SmallPool.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Scene;

namespace detail {
// dynamic_cast<T*>(c), remembered. A dynamic_cast walks the class hierarchy and compares
// type names each time, and the lookups by type (GetComponent and friends) run for every
// character in every frame. For one concrete type the answer is always the same offset
// (or none), so each T keeps the answers of the concrete types it has met.
struct CastAnswer {
  const ComponentTypeInfo* type;
  std::ptrdiff_t offset;  // kNotCast: not a T
};
inline constexpr std::ptrdiff_t kNotCast = PTRDIFF_MIN;

template <typename T>
T* ApplyCast(Component* c, std::ptrdiff_t offset) {
  return offset == kNotCast ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

// Not remembered yet: dynamic_cast, and the answer takes the first way of the set.
template <typename T>
[[gnu::noinline]] T* CastComponentSlow(Component* c, const ComponentTypeInfo* type, CastAnswer* ways) {
  T* t = dynamic_cast<T*>(c);
  ways[1] = ways[0];
  ways[0] = {type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotCast};
  return t;
}

// Inlined into every lookup loop: called once per component looked at, the call itself cost
// about as much as the answer.
template <typename T>
[[gnu::always_inline]] inline T* CastComponent(Component* c) {
  // 512 answers in sets of two, a set per concrete type by its number: the game's hundred and
  // more component types each have a set of their own. (A hash of the type's address put the
  // sprite, the animator and the coin dropper of every walker in one set, which then missed
  // at every look.) Past 256 types two share a set, and the second way keeps both. Objects
  // are made and looked at on the main thread only, so one set of answers serves.
  static constexpr int kBits = 9;
  alignas(32) static CastAnswer answers[1 << kBits] = {};
  const ComponentTypeInfo* type = c->typeInfoIfAttached();
  if (!type) return dynamic_cast<T*>(c);
  CastAnswer* ways = &answers[(type->number & ((1u << (kBits - 1)) - 1)) * 2];
  if (ways[0].type == type) return ApplyCast<T>(c, ways[0].offset);
  if (ways[1].type == type) return ApplyCast<T>(c, ways[1].offset);
  return CastComponentSlow<T>(c, type, ways);
}
}  // namespace detail

class GameObject : public Object {
 public:
  // The component list, kept in the small-block pool like the components themselves.
  using ComponentStore =
      std::vector<std::unique_ptr<Component>, detail::PoolAllocator<std::unique_ptr<Component>>>;

  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // How many layer changes there have been, on any object: physics compares it to know
  // whether the layers its colliders were filed under may be out of date.
  static uint64_t LayerChanges() { return layerChanges_; }
  // How many tag changes, added components and removed components there have been, on any
  // object: a query that tests tags or looks for a component asks again only when it moved.
  static uint64_t StructureChanges() { return structureChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return transform_.parent_; }
  // Re-parents (null: to the scene root). With worldPositionStays the object keeps its
  // world position and rotation, else its local values.
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  Scene& scene() const { return *scene_; }
  // Objects in the template store are never updated; they exist to be cloned.
  bool isTemplate() const;
  bool destroyPending() const { return destroyPending_; }
  uint64_t creationOrder() const { return creationOrder_; }

  template <typename T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(ComponentTypeOf<T>()));
  }
  Component& AddComponent(const ComponentTypeInfo& type);

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::CastComponent<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first. Inactive descendants only with includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : transform_.children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Calls f(T&) for each of them, in the same order, without building a list: for the
  // callers that touch every sprite of an enemy at every tick. f must leave the hierarchy
  // as it is.
  template <typename T, typename F>
  void ForEachComponentInChildren(F&& f, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (const auto& c : components_)
      if (auto* t = detail::CastComponent<T>(c.get())) f(*t);
    for (GameObject* child : transform_.children_) child->ForEachComponentInChildren<T>(f, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const ComponentStore& components() const { return components_; }
  // The callbacks (ComponentTypeInfo::callbacks) that some component here overrides, enabled
  // or not: contacts pass over the objects that would hear none without visiting each part.
  uint32_t componentCallbacks() const { return componentCallbacks_; }
  size_t IndexOf(const Component& c) const;

  // How many bodies and colliders registered with physics sit on this object and below it.
  // Physics keeps the count (CountPhysicsBelow on register and unregister) and re-parenting
  // carries it over, so a sync of a moved object skips the branches that hold none (a moved
  // panel has hundreds of objects below it and no collider).
  uint32_t physicsBelow() const { return physicsBelow_; }
  void CountPhysicsBelow(int change) {
    for (GameObject* o = this; o; o = o->parent()) o->physicsBelow_ = uint32_t(int64_t(o->physicsBelow_) + change);
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (const auto& c : components_)
      if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
    for (GameObject* child : transform_.children_) child->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  static inline uint64_t structureChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool freed_ = false;  // emptied at frame end, about to be released
  uint32_t physicsBelow_ = 0;
  uint32_t componentCallbacks_ = 0;
  uint64_t creationOrder_ = 0;
  Transform transform_;
  ComponentStore components_;
};

namespace detail {
template <typename C>
C* GetComponentOf(GameObject* object) {
  return object ? object->GetComponent<C>() : nullptr;
}
}  // namespace detail

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
