#pragma once
// Scene: owns the live GameObjects, runs the frame, and is the one place objects are
// created, cloned (Prototype: templates are cloned with their whole hierarchy) and
// destroyed.
//
// Frame order (Step): input (systems' BeginFrame); fixed steps (0.02 s of scaled time
// each, as many as the accumulated time holds: FixedUpdate, then systems such as physics);
// pending first starts; Update; LateUpdate; routines resumed; rendering; end-of-frame
// routines; the destroy queue.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/core/TypeQueries.h"

namespace engine {

class RoutineScheduler;
class AssetDatabase;

class Scene {
 public:
  enum class Kind { Live, TemplateStore };

  explicit Scene(Kind kind = Kind::Live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  bool runsLifecycle() const { return kind_ == Kind::Live; }

  // ---- creating and cloning -----------------------------------------------------------
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Clones `original` (a template or a scene object) with its hierarchy and components.
  // References inside the cloned hierarchy point at the clone; others are kept. The clone
  // keeps the original's active flag and is awake (if active) when this returns; Start
  // comes later, so the caller can configure it first.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vec2 position, float rotation = 0,
                          GameObject* parent = nullptr);
  // Clones the object holding `component` and returns the matching component of the clone.
  template <typename T>
  T& Instantiate(const T& component, Vec2 position, float rotation = 0, GameObject* parent = nullptr) {
    GameObject& clone = Instantiate(component.gameObject(), position, rotation, parent);
    return static_cast<T&>(*clone.components()[component.gameObject().IndexOf(component)]);
  }

  // ---- destroying ---------------------------------------------------------------------
  // Takes effect at the end of the frame; with a delay, at the first frame end after the
  // delay (scaled time).
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  // Destroys every object now (scene unload).
  void Clear();

  // ---- finding ------------------------------------------------------------------------
  // Active objects only, in creation order.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // A root object (or "root/child/path") by name; active objects only.
  GameObject* Find(std::string_view path) const;

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || (o->destroyPending_ && !includeInactive)) continue;
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    if (includeInactive) {
      static const int query = TypeQueries::Register(&IsA<T>);
      if (query >= 0) {
        for (Component* c : AllOfQuery(query)) out.push_back(detail::CastComponent<T>(c));
        return out;
      }
    }
    for (const auto& o : objects_) {
      if (!o || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (const auto& c : o->components_)
        if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Every loaded component of a type: scene objects (active or not) and templates.
  template <typename T>
  std::vector<T*> FindObjectsOfTypeAll() const {
    std::vector<T*> out = FindObjectsOfType<T>(true);
    if (templateStore_) {
      std::vector<T*> more = templateStore_->FindObjectsOfType<T>(true);
      out.insert(out.end(), more.begin(), more.end());
    }
    return out;
  }

  // Every object, in creation order (no released ones).
  const std::vector<std::unique_ptr<GameObject>>& objects() const {
    CloseHoles();
    return objects_;
  }
  size_t objectCount() const { return objects_.size() - holes_; }
  // Objects waiting for a delayed Destroy: a scene with none has nothing left to tidy away.
  size_t delayedDestroyCount() const { return delayedDestroys_.size(); }

  // ---- frame --------------------------------------------------------------------------
  void Step(float realDeltaSeconds);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineScheduler& routines() { return *routines_; }

  // Lifecycle notifications from the platform.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  // ---- services -----------------------------------------------------------------------
  // Asked for by components in every frame: found by a number the system's type draws once
  // (a map keyed by type hashed the type's name at every look).
  template <typename S>
  S& System() {
    const size_t number = SystemNumber<S>();
    if (number < systemsByNumber_.size() && systemsByNumber_[number])
      return static_cast<S&>(*systemsByNumber_[number]);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    if (systemsByNumber_.size() <= number) systemsByNumber_.resize(number + 1, nullptr);
    systemsByNumber_[number] = owned.get();
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <typename S>
  S* FindSystem() const {
    const size_t number = SystemNumber<S>();
    return number < systemsByNumber_.size() ? static_cast<S*>(systemsByNumber_[number]) : nullptr;
  }

  AssetDatabase* assets() const { return assets_; }
  void SetAssets(AssetDatabase* assets) { assets_ = assets; }
  Scene* templateStore() const { return templateStore_; }
  void SetTemplateStore(Scene* store) { templateStore_ = store; }

 private:
  friend class GameObject;
  friend class Component;

  GameObject& NewObject(std::string name, GameObject* parent);
  // Copies the hierarchy and points references inside it at the copy; not yet activated.
  GameObject& CloneAndRemap(const GameObject& original, GameObject* parent);
  GameObject* CloneTree(const GameObject& src, GameObject* parent, RemapTable& table,
                        std::vector<Component*>& clonedComponents);
  void RefreshActive(GameObject& root);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeAndEnable(Component& c);
  void ListForFrames(Component& c);
  void UnlistFromFrames(Component& c);
  void Unlist(Component& c);

  void RunFixedStep();
  void RunPendingStarts();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void CallDisableAndDestroy(GameObject& object);
  void Free(GameObject& object);
  void ReleaseFreed();
  void CloseHoles() const;

  void IndexTag(GameObject& o);
  void UnindexTag(GameObject& o);
  void IndexRoot(GameObject& o);
  void UnindexRoot(GameObject& o);

  static size_t NextSystemNumber();
  template <typename S>
  static size_t SystemNumber() {
    static const size_t number = NextSystemNumber();
    return number;
  }

  template <typename T>
  static bool IsA(Component* c) {
    return detail::CastComponent<T>(c) != nullptr;
  }
  // Every component answering `query`, objects in creation order, remembered (see TypeQueries).
  const std::vector<Component*>& AllOfQuery(int query) const;

  Kind kind_;
  Time time_;
  double fixedAccumulator_ = 0;
  uint64_t nextCreationOrder_ = 1;
  AssetDatabase* assets_ = nullptr;
  Scene* templateStore_ = nullptr;

  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemsByNumber_;  // by SystemNumber<S>(); null where not made yet
  std::unique_ptr<RoutineScheduler> routines_;

  // Objects in creation order (roots and children alike). Destroyed ones are removed in
  // one pass at the end of the frame.
  // In creation order. A released object leaves a hole (a null entry, its order kept beside
  // it) until the holes make up a good part of the list: closing them moves every object
  // after the first hole, which done at every release would cost a walk over the scene's
  // thousands of objects in every frame that anything dies. Every walk here skips holes;
  // objects() closes them first.
  mutable std::vector<std::unique_ptr<GameObject>> objects_;
  mutable std::vector<uint64_t> objectOrders_;  // their creation orders, side by side, for searches
  mutable size_t holes_ = 0;
  mutable size_t firstHole_ = 0;  // meaningful while holes_ > 0
  std::vector<GameObject*> freed_;      // freed in this frame, still in objects_
  std::vector<size_t> freedAt_;     // scratch of ReleaseFreed
  std::map<std::string, std::vector<GameObject*>, std::less<>> tagIndex_;
  // Root objects by name, each list in creation order: Find looks at these, not at every object.
  std::map<std::string, std::vector<GameObject*>, std::less<>> rootIndex_;
  mutable TypeQueries typeQueries_;  // told of every component that joins or leaves
  RemapTable cloneTable_;                  // scratch of CloneAndRemap
  std::vector<Component*> clonedScratch_;  // scratch of CloneAndRemap

  ComponentList starts_{ComponentList::kStart};
  ComponentList updates_{ComponentList::kUpdate};
  ComponentList lateUpdates_{ComponentList::kLateUpdate};
  ComponentList fixedUpdates_{ComponentList::kFixedUpdate};

  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Handle<GameObject> object;
    double dueTime;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  bool clearing_ = false;
};

}  // namespace engine
