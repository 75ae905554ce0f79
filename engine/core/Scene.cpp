/*
 * Owns a scene's objects and drives their lives: creation and cloning, waking, the phases of a
 * frame, searches and destruction. Objects stand in creation order in objects_, with a parallel
 * list of order numbers and indexes by tag and root name that must follow every change. Callbacks
 * may create, disable or destroy things while they run, so flags are set before each call and
 * checked again after it. Destroy only queues; the end of Step runs the callbacks and then frees
 * the memory.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace engine {

namespace {
// The children of an object as they stood before a callback that may re-parent them: on
// the stack for the usual handful, a heap list only for a crowd.
class ChildrenSnapshot {
 public:
  // The raw pointers stay good during callbacks because Destroy only queues; objects are released
  // later, in ReleaseFreed or at the end of Clear.
  explicit ChildrenSnapshot(const std::vector<GameObject*>& children) : size_(children.size()) {
    if (size_ <= kInline) {
      std::copy(children.begin(), children.end(), inline_);
      data_ = inline_;
    } else {
      heap_ = children;
      data_ = heap_.data();
    }
  }
  // data_ may point into this object's own inline_, so a copied snapshot would read the other
  // one's array.
  ChildrenSnapshot(const ChildrenSnapshot&) = delete;
  ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;
  GameObject* const* begin() const { return data_; }
  GameObject* const* end() const { return data_ + size_; }

 private:
  static constexpr size_t kInline = 8;
  size_t size_;
  GameObject* inline_[kInline];
  std::vector<GameObject*> heap_;
  GameObject* const* data_;
};
}  // namespace

Scene::Scene(Kind kind) : kind_(kind), routines_(std::make_unique<RoutineScheduler>()) {}

// Clear runs OnDisable and OnDestroy and stops routines, so it has to come while the scheduler and
// the systems still exist.
Scene::~Scene() {
  Clear();
  routines_.reset();
  systems_.clear();
}

// ---- creating ---------------------------------------------------------------------------

GameObject& Scene::NewObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  // Order numbers only grow, so appending keeps objects_ and objectOrders_ sorted and in step,
  // which the binary search in ReleaseFreed needs.
  o.creationOrder_ = nextCreationOrder_++;
  objects_.push_back(std::move(owned));
  objectOrders_.push_back(o.creationOrder_);
  if (parent) {
    o.transform_.parent_ = parent;
    parent->transform_.children_.push_back(&o);
  } else {
    IndexRoot(o);
  }
  IndexTag(o);
  return o;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  GameObject& o = NewObject(std::move(name), parent);
  // Sets the flag directly instead of going through RefreshActive, so no wake-up runs here.
  o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
  return o;
}

// Copies a tree depth first, parent before children, and records each source and copy pair in the
// table. The copies are not activated here, so no Awake runs on a half-built tree; Instantiate
// does that once everything is in place.
GameObject* Scene::CloneTree(const GameObject& src, GameObject* parent, RemapTable& table,
                             std::vector<Component*>& clonedComponents) {
  GameObject& o = NewObject(src.name_, parent);
  o.SetTag(src.tag_);
  o.layer_ = src.layer_;
  o.activeSelf_ = src.activeSelf_;
  o.transform_.localPosition_ = src.transform_.localPosition_;
  o.transform_.localRotation_ = src.transform_.localRotation_;
  o.transform_.localScale_ = src.transform_.localScale_;
  table.Add(&src, &o);
  o.components_.reserve(src.components_.size());
  o.transform_.children_.reserve(src.transform_.children_.size());
  for (const auto& sc : src.components_) {
    const ComponentTypeInfo& type = *sc->typeInfo_;
    // Such a component is left out of the copy and the rest of the tree is still cloned.
    if (!type.create) {
      LogError("cannot clone component ", type.name, " of '", src.name_, "': it cannot be constructed");
      continue;
    }
    std::unique_ptr<Component> c = type.create();
    c->gameObject_ = &o;
    c->time_ = &time_;
    c->typeInfo_ = &type;
    c->enabled_ = sc->enabled_;
    for (const FieldInfo& f : type.fields) f.copy(c.get(), sc.get());
    table.Add(sc.get(), c.get());
    clonedComponents.push_back(c.get());
    typeQueries_.Changed(*c);
    o.components_.push_back(std::move(c));
    o.componentCallbacks_ |= type.callbacks;
    ++GameObject::structureChanges_;
  }
  for (const GameObject* child : src.transform_.children_) CloneTree(*child, &o, table, clonedComponents);
  return &o;
}

GameObject& Scene::CloneAndRemap(const GameObject& original, GameObject* parent) {
  // No game code runs while a hierarchy is copied, so one clone is never inside another and
  // the scratch lists are reused from clone to clone.
  RemapTable& table = cloneTable_;
  std::vector<Component*>& cloned = clonedScratch_;
  table.pairs.clear();
  cloned.clear();
  // Remapping waits for the whole tree, because a field may refer to an object or component that
  // is copied later than its owner.
  GameObject& root = *CloneTree(original, parent, table, cloned);
  table.Seal();
  for (Component* c : cloned)
    for (const FieldInfo& f : c->typeInfo_->fields)
      if (f.remap) f.remap(c, table);
  return root;
}

// Activation comes last, so Awake and OnEnable find the complete hierarchy with its references
// already remapped.
GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
  GameObject& root = CloneAndRemap(original, parent);
  RefreshActive(root);
  return root;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec2 position, float rotation, GameObject* parent) {
  GameObject& root = CloneAndRemap(original, parent);
  // The object is placed before it is activated, so Awake and OnEnable already see the requested
  // position and rotation.
  root.transform_.SetPosition(position);
  root.transform_.SetRotation(rotation);
  RefreshActive(root);
  return root;
}

// ---- activation -------------------------------------------------------------------------

void Scene::RefreshActive(GameObject& object) {
  // An object is active only when its own flag and its parent's resulting state both are.
  // Returning when nothing changed keeps the callbacks to real transitions.
  bool shouldBeActive = object.activeSelf_ && (!object.parent() || object.parent()->activeInHierarchy_);
  if (shouldBeActive == object.activeInHierarchy_) return;
  if (shouldBeActive) Activate(object);
  else Deactivate(object);
}

// Wakes an object's own components before its children. The flag is checked again at each step
// because a callback may switch the object off, which ends the walk. While the scene is being
// cleared, or when it doesn't run lifecycles, only the flags change.
void Scene::Activate(GameObject& object) {
  object.activeInHierarchy_ = true;
  if (runsLifecycle() && !clearing_) {
    // Index loop: a callback may add components to this object (they wake by themselves).
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i)
      AwakeAndEnable(*object.components_[i]);
  }
  // Taken after the object's own callbacks, so children they added are included; those already
  // active are skipped below.
  const ChildrenSnapshot children(object.transform_.children_);
  for (GameObject* child : children)
    if (object.activeInHierarchy_ && child->activeSelf_ && !child->activeInHierarchy_) Activate(*child);
}

// Unlike Activate, this goes through all components without checking the flag again. Routines are
// stopped even for components that were never enabled, while OnDisable goes only to those that had
// OnEnable.
void Scene::Deactivate(GameObject& object) {
  object.activeInHierarchy_ = false;
  if (runsLifecycle()) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      routines_->StopAll(&c);
      if (c.onEnableCalled_) DisableComponent(c);
    }
  }
  const ChildrenSnapshot children(object.transform_.children_);
  for (GameObject* child : children)
    if (child->activeInHierarchy_) Deactivate(*child);
}

// Awake runs once, even for a component whose own enabled flag is off. The conditions for OnEnable
// are read after it, since Awake may disable the component, deactivate its object or ask for its
// destruction.
void Scene::AwakeAndEnable(Component& c) {
  if (!c.awake_) {
    c.awake_ = true;
    GuardedCall(c, "Awake", [&] { c.Awake(); });
  }
  if (c.enabled_ && !c.onEnableCalled_ && c.gameObject_->activeInHierarchy_ && !c.destroyPending_)
    EnableComponent(c);
}

// The flag is set before the call so that OnEnable can disable its own component: DisableComponent
// then clears it, and the check afterwards keeps the component out of the frame lists.
void Scene::EnableComponent(Component& c) {
  c.onEnableCalled_ = true;
  GuardedCall(c, "OnEnable", [&] { c.OnEnable(); });
  if (c.onEnableCalled_) ListForFrames(c);
}

void Scene::DisableComponent(Component& c) {
  c.onEnableCalled_ = false;
  // Leaves any entry in starts_ alone; RunPendingStarts drops it if the component is still
  // disabled by then.
  UnlistFromFrames(c);
  GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
}

// Called twice in a component's life at least: first it queues the Start, then, once Start has
// run, it files the component under the callbacks its type declares. Until then it gets no Update,
// LateUpdate or FixedUpdate.
void Scene::ListForFrames(Component& c) {
  if (!c.started_) {
    starts_.Add(&c);
    return;
  }
  uint32_t cb = c.typeInfo_->callbacks;
  if (cb & kCallbackUpdate) updates_.Add(&c);
  if (cb & kCallbackLateUpdate) lateUpdates_.Add(&c);
  if (cb & kCallbackFixedUpdate) fixedUpdates_.Add(&c);
}

void Scene::UnlistFromFrames(Component& c) {
  updates_.Remove(&c);
  lateUpdates_.Remove(&c);
  fixedUpdates_.Remove(&c);
}

// For components about to be freed: the lists hold raw pointers, so the pending Start has to go
// too.
void Scene::Unlist(Component& c) {
  starts_.Remove(&c);
  UnlistFromFrames(c);
}

// ---- destroying -------------------------------------------------------------------------

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (&object.scene() != this) {
    LogError("Destroy: '", object.name(), "' does not belong to this scene");
    return;
  }
  if (object.destroyPending_) return;
  // The delay runs on scaled time, so it stands still while timeScale is 0. The object is not
  // marked pending, so an immediate Destroy in the meantime still works and the later entry is
  // dropped once its handle is empty.
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Handle<GameObject>(object), time_.time + delaySeconds});
    return;
  }
  // Hides the object from the tag searches at once, though it stays alive until
  // ProcessDestroyQueue.
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.emplace_back(component);
}

// For a parent P with a child C the order is P.OnDisable, C.OnDisable, C.OnDestroy, P.OnDestroy. A
// parent can thus still reach its children's components in its own OnDestroy, because nothing is
// freed until the whole walk is over.
void Scene::CallDisableAndDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    routines_->StopAll(&c);
    if (runsLifecycle() && c.onEnableCalled_) DisableComponent(c);
    Unlist(c);
  }
  object.activeInHierarchy_ = false;
  for (GameObject* child : ChildrenSnapshot(object.transform_.children_)) CallDisableAndDestroy(*child);
  if (runsLifecycle()) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      // A component that never woke gets no OnDestroy.
      if (c.awake_) GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
  }
}

// Strips a tree children first: out of the indexes, components gone, marked freed. The objects
// themselves remain in objects_ until ReleaseFreed, and the callbacks must already have run.
void Scene::Free(GameObject& object) {
  // Nothing here runs game code, so the children cannot change under the loop.
  for (GameObject* child : object.transform_.children_) Free(*child);
  object.destroyPending_ = true;
  object.freed_ = true;
  freed_.push_back(&object);
  UnindexTag(object);
  if (!object.parent()) UnindexRoot(object);
  // Reported before the clear below, while the components still exist.
  for (const auto& c : object.components_) typeQueries_.Changed(*c);
  object.components_.clear();  // handles to the components read as empty from here on
  object.componentCallbacks_ = 0;
  ++GameObject::structureChanges_;
}

void Scene::DestroyNow(GameObject& object) {
  object.destroyPending_ = true;
  // Runs while the object is still attached, so its callbacks can reach the parent; only then is
  // the link cut on both sides.
  CallDisableAndDestroy(object);
  if (GameObject* parent = object.parent()) {
    std::erase(parent->transform_.children_, &object);
    if (object.physicsBelow_) parent->CountPhysicsBelow(-int(object.physicsBelow_));  // never expected: all left on disable
    object.transform_.parent_ = nullptr;
  }
  Free(object);
}

void Scene::DestroyComponentNow(Component& c) {
  routines_->StopAll(&c);
  if (runsLifecycle() && c.onEnableCalled_) DisableComponent(c);
  Unlist(c);
  if (runsLifecycle() && c.awake_) GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
  GameObject& o = *c.gameObject_;
  // Looked up after the callbacks, which may have changed the component list and so the position.
  size_t i = o.IndexOf(c);
  typeQueries_.Changed(c);
  if (i < o.components_.size()) o.components_.erase(o.components_.begin() + long(i));
  // Rebuilt from what is left, because another component may need the same bits as the one
  // removed. The erase above has destroyed c, so it must not be used from here on.
  o.componentCallbacks_ = 0;
  for (const auto& left : o.components_) o.componentCallbacks_ |= left->typeInfo().callbacks;
  ++GameObject::structureChanges_;
}

// Moves due delayed requests into the ordinary queue, then empties both queues, components before
// objects in each round. A delay of 2 s asked for at time 10 is due at the first call with time 12
// or later.
void Scene::ProcessDestroyQueue() {
  if (!delayedDestroys_.empty()) {
    // Collected first, so that Destroy is not called while erase_if is still rearranging the list.
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
      if (!d.object) return true;
      if (d.dueTime > time_.time) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due)
      if (d.object) Destroy(*d.object);
  }
  bool freedAny = false;
  // OnDestroy may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Handle<Component>> comps;
    // Swapped into a local list because the callbacks may add to the member queue; additions wait
    // for the next round.
    comps.swap(componentDestroyQueue_);
    for (auto& h : comps)
      if (Component* c = h.get()) DestroyComponentNow(*c);
    std::vector<Handle<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& h : objs)
      if (GameObject* o = h.get()) {
        DestroyNow(*o);
        freedAny = true;
      }
  }
  // Memory goes only after both queues are empty, so pointers to objects freed in an earlier round
  // hold until then.
  if (freedAny) ReleaseFreed();
}

void Scene::ReleaseFreed() {
  // objects_ is in creation order, so each freed object is found by a binary search over
  // the orders kept beside it: the scene's thousands of objects are never visited.
  freedAt_.clear();
  for (GameObject* o : freed_) {
    auto it = std::lower_bound(objectOrders_.begin(), objectOrders_.end(), o->creationOrder_);
    size_t i = size_t(it - objectOrders_.begin());
    // Confirms that the slot really holds this object, not a hole or another one.
    if (i < objects_.size() && objects_[i].get() == o) {
      freedAt_.push_back(i);
      continue;
    }
    // Never expected; the plain pass over every object is always right.
    freed_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return !g || g->freed_; });
    objectOrders_.clear();
    for (const auto& g : objects_) objectOrders_.push_back(g->creationOrder_);
    holes_ = 0;
    return;
  }
  freed_.clear();
  if (freedAt_.empty()) return;
  // Released in creation order, as they stand in the list.
  std::sort(freedAt_.begin(), freedAt_.end());
  // Leaves an empty slot and keeps its order number, so positions and the binary search still
  // hold. Loops over objects_ must therefore skip null entries.
  for (size_t i : freedAt_) objects_[i].reset();
  firstHole_ = holes_ == 0 ? freedAt_.front() : std::min(firstHole_, freedAt_.front());
  // In a list of 200 entries, 64 holes are enough to close it; one of 1000 waits for 250.
  holes_ += freedAt_.size();
  // Closed once they are a quarter of the list: each close moves at most four objects for
  // every one released since the last.
  if (holes_ >= 64 && holes_ * 4 >= objects_.size()) CloseHoles();
}

void Scene::CloseHoles() const {
  if (holes_ == 0) return;
  // Slots before the first hole are already in place. With A, hole, C, D, hole, C moves to 1 and D
  // to 2, and the lists shrink to 3; the order, and with it the sorting, is kept.
  size_t kept = firstHole_;
  for (size_t i = firstHole_; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    if (kept != i) {
      objects_[kept] = std::move(objects_[i]);
      objectOrders_[kept] = objectOrders_[i];
    }
    ++kept;
  }
  objects_.resize(kept);
  objectOrders_.resize(kept);
  holes_ = 0;
}

void Scene::Clear() {
  // Stops Activate from waking components while the callbacks below run.
  clearing_ = true;
  // Every root goes through OnDisable/OnDestroy before anything is freed, so a component
  // can still reach its neighbours while it shuts down.
  std::vector<Handle<GameObject>> roots;
  for (const auto& o : objects_)
    if (o && !o->parent()) roots.emplace_back(*o);
  for (auto& h : roots)
    if (GameObject* o = h.get()) CallDisableAndDestroy(*o);
  for (auto& h : roots)
    if (GameObject* o = h.get()) Free(*o);
  objects_.clear();
  objectOrders_.clear();
  holes_ = 0;
  freed_.clear();
  tagIndex_.clear();
  rootIndex_.clear();
  typeQueries_.ForgetAll();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  delayedDestroys_.clear();
  clearing_ = false;
}

// ---- finding ----------------------------------------------------------------------------

size_t Scene::NextSystemNumber() {
  // One counter for all scenes, atomic so that simultaneous callers get different numbers.
  static std::atomic<size_t> next{0};
  return next++;
}

// Gives every match, including components that are disabled or on inactive objects, in the
// creation order of their owners. The reference is to the remembered list itself, so creating or
// removing components while walking it is not allowed for; copy it first.
const std::vector<Component*>& Scene::AllOfQuery(int query) const {
  if (std::vector<Component*>* remembered = typeQueries_.Remembered(query)) return *remembered;
  std::vector<Component*>& found = typeQueries_.Refill(query);
  for (const auto& o : objects_) {
    if (!o) continue;
    for (const auto& c : o->components_)
      if (TypeQueries::Matches(query, c.get())) found.push_back(c.get());
  }
  return found;
}

namespace {
// Most objects are the untagged parts of others (bodies, bars, icons), and nothing looks
// for them by tag: they stay out of the index, and a search for them walks the objects.
constexpr std::string_view kUntagged = "Untagged";
}  // namespace

namespace {

// Both indexes keep their lists in creation order, and creation orders are unique.
void InsertInCreationOrder(std::vector<GameObject*>& list, GameObject& o) {
  // Found by search instead of appended, so an older object filed late still goes ahead of newer
  // ones.
  auto pos = std::upper_bound(list.begin(), list.end(), o.creationOrder(),
                              [](uint64_t order, const GameObject* g) { return order < g->creationOrder(); });
  list.insert(pos, &o);
}

template <typename Index>
void EraseInCreationOrder(Index& index, std::string_view key, const GameObject& o) {
  auto it = index.find(key);
  if (it == index.end()) return;
  auto& list = it->second;
  auto pos = std::lower_bound(list.begin(), list.end(), o.creationOrder(),
                              [](const GameObject* g, uint64_t order) { return g->creationOrder() < order; });
  // lower_bound only gives the place where the object would stand, so its identity is checked; an
  // object that was never filed removes nothing.
  if (pos != list.end() && *pos == &o) list.erase(pos);
  if (list.empty()) index.erase(it);
}

}  // namespace

void Scene::IndexTag(GameObject& o) {
  if (o.tag_ == kUntagged) return;
  InsertInCreationOrder(tagIndex_[o.tag_], o);
}

// Looks under the current tag_, so an object changing its tag must be taken out before the new
// value is stored.
void Scene::UnindexTag(GameObject& o) {
  if (o.tag_ == kUntagged) return;
  EraseInCreationOrder(tagIndex_, o.tag_, o);
}

void Scene::IndexRoot(GameObject& o) { InsertInCreationOrder(rootIndex_[o.name_], o); }

// Not every object that looks like a root was filed: one destroyed on its own is cut from its
// parent just before it is freed.
void Scene::UnindexRoot(GameObject& o) { EraseInCreationOrder(rootIndex_, o.name_, o); }

GameObject* Scene::FindWithTag(std::string_view tag) const {
  if (tag == kUntagged) {
    // objects_ is in creation order too, like the index lists.
    for (const auto& o : objects_)
      if (o && o->tag_ == kUntagged && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
    return nullptr;
  }
  // The list is in creation order, so the oldest object that is active and not pending wins.
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy_ && !o->destroyPending_) return o;
  return nullptr;
}

// Returns a separate list, so the caller may create, destroy or retag objects while going through
// it.
std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (tag == kUntagged) {
    for (const auto& o : objects_)
      if (o && o->tag_ == kUntagged && o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o.get());
    return out;
  }
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return out;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o);
  return out;
}

// For "A/B/C" the part before the first slash picks the roots named A, and each one's transform is
// asked for "B/C". Roots sharing a name are tried oldest first until one leads to an active
// object.
GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  auto roots = rootIndex_.find(rootName);
  if (roots == rootIndex_.end()) return nullptr;
  for (GameObject* o : roots->second) {
    if (!o->activeInHierarchy_) continue;
    if (slash == std::string_view::npos) return o;
    Transform* t = o->transform_.Find(path.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
  }
  return nullptr;
}

// ---- frame ------------------------------------------------------------------------------

void Scene::RunFixedStep() {
  // Components go before the systems, so what they set in FixedUpdate is there for this same step.
  fixedUpdates_.ForEach([](Component* c) { GuardedCall(*c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep();
}

void Scene::RunPendingStarts() {
  // A Start may wake more components; they start in this same phase.
  while (!starts_.empty()) {
    starts_.ForEach([this](Component* c) {
      starts_.Remove(c);
      // A component disabled since it was queued loses its place here; enabling it again queues it
      // anew.
      if (c->started_ || !c->onEnableCalled_) return;
      // Set before the call, so disabling and enabling within Start doesn't queue a second Start.
      c->started_ = true;
      GuardedCall(*c, "Start", [&] { c->Start(); });
      if (c->onEnableCalled_) ListForFrames(*c);
    });
  }
}

void Scene::Step(float realDeltaSeconds) {
  // The clamp also applies to unscaled time, and it limits how many fixed steps a long stall can
  // cause in one frame.
  float real = std::clamp(realDeltaSeconds, 0.0f, Time::kMaximumDeltaTime);
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += real;
  // A negative timeScale counts as 0, so game time never runs backwards.
  float dt = real * std::max(0.0f, time_.timeScale);
  time_.deltaTime = dt;
  time_.time += dt;
  // Routines started anywhere in this frame measure their waits from this frame's clock.
  routines_->SetTime(time_.time, time_.unscaledTime);

  // Input phase. Index loop: a handler may create a system.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

  // What is left over carries into the next frame: with a step of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01.
  fixedAccumulator_ += dt;
  const double fixed = time_.fixedDeltaTime;
  // The small tolerance keeps rounding from putting off a step that is due. fixedDeltaTime must be
  // above zero, or this loop would not end.
  while (fixedAccumulator_ + 1e-9 >= fixed) {
    fixedAccumulator_ -= fixed;
    time_.fixedTime += fixed;
    time_.inFixedStep = true;
    // Code run inside a step reads the fixed length as deltaTime; the frame's own value is put
    // back before Update.
    time_.deltaTime = float(fixed);
    RunFixedStep();
    time_.deltaTime = dt;
    time_.inFixedStep = false;
  }

  // After the fixed steps and before Update, so a component woken earlier in the frame gets Start
  // ahead of its first Update, and FixedUpdate from the next frame's steps on.
  RunPendingStarts();
  updates_.ForEach([](Component* c) { GuardedCall(*c, "Update", [&] { c->Update(); }); });
  lateUpdates_.ForEach([](Component* c) { GuardedCall(*c, "LateUpdate", [&] { c->LateUpdate(); }); });

  routines_->TickFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  routines_->TickEndOfFrame();
  // After rendering and the end-of-frame routines, so objects destroyed during the frame still
  // exist for both.
  ProcessDestroyQueue();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd();
  ++time_.frameCount;
}

void Scene::BroadcastApplicationPause(bool paused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i] || !objects_[i]->activeInHierarchy_) continue;
    // The object has its own allocation, so this reference survives a callback that grows
    // objects_; an iterator over the list would not.
    GameObject& o = *objects_[i];
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (c.isActiveAndEnabled()) GuardedCall(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    }
  }
}

// Objects that a handler creates are appended and so are reached by this same loop if active.
void Scene::BroadcastApplicationQuit() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i] || !objects_[i]->activeInHierarchy_) continue;
    GameObject& o = *objects_[i];
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (c.isActiveAndEnabled()) GuardedCall(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
    }
  }
}

}  // namespace engine
