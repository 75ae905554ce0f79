/*
 * Converts positions, rotations and scales between local and world space by walking up the parent
 * chain, and tracks which transforms changed. World setters first convert their value into the
 * parent's space, then use the local setters. Touch draws a number from one counter shared by all
 * transforms, so versions of different transforms can be compared. A small ring remembers who
 * received the latest numbers.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformListener.h"

namespace engine {

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vec2 inParent = localPosition_ + scaled.Rotated(localRotation_);
  return parent_ ? parent_->transform().TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first. With no parent or rotation,
// position 3 and scale 2, world 7 gives (7 - 3) / 2 = 2.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 inParent = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
  Vec2 d = (inParent - localPosition_).Rotated(-localRotation_);
  // An axis scaled to zero has no inverse; it yields 0 instead of dividing by zero.
  return {localScale_.x != 0 ? d.x / localScale_.x : 0, localScale_.y != 0 ? d.y / localScale_.y : 0};
}

// Needs a parent: parent_ is dereferenced unchecked.
Vec2 Transform::PositionBelowParent() const { return parent_->transform().TransformPoint(localPosition_); }

float Transform::RotationBelowParent() const { return parent_->transform().rotation() + localRotation_; }

Vec2 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec2 p = parent_->transform().lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

void Transform::SetPosition(Vec2 world) {
  SetLocalPosition(parent_ ? parent_->transform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->transform().rotation() : worldDegrees);
}

Transform& Transform::GetChild(size_t i) const { return children_.at(i)->transform(); }

// An empty path returns this transform. Only the first child matching each part is followed,
// without backtracking to a later namesake.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (GameObject* child : current->children_)
      if (child->name() == part) { next = &child->transform(); break; }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

namespace {
uint64_t g_transformStamp = 0;
// The transforms given the last kTouchMemory stamps, by stamp modulo kTouchMemory.
Transform* g_touched[Transform::kTouchMemory] = {};
// The latest stamp when a transform was last destroyed: entries up to it may be gone.
uint64_t g_stampAtLastDestroy = 0;
}  // namespace

Transform::~Transform() {
  // Retires every ring entry so far without searching for this one, so Touched cannot return a
  // dangling pointer.
  g_stampAtLastDestroy = g_transformStamp;
  for (TransformListener* l = listeners_; l;) {
    TransformListener* next = l->next_;
    l->transform_ = nullptr;
    l->next_ = nullptr;
    l = next;
  }
}

void Transform::Touch() {
  version_ = ++g_transformStamp;
  g_touched[g_transformStamp % kTouchMemory] = this;
  for (TransformListener* l = listeners_; l;) {
    TransformListener* next = l->next_;  // l may stop listening in its call
    l->TransformChanged(*this);
    l = next;
  }
}

uint64_t Transform::LatestVersion() { return g_transformStamp; }

Transform* Transform::Touched(uint64_t stamp) {
  // Once kTouchMemory newer stamps exist, the slot has been reused.
  if (stamp == 0 || stamp > g_transformStamp || g_transformStamp - stamp >= kTouchMemory) return nullptr;
  // Null here doesn't mean the transform is gone; living ones are forgotten too.
  if (stamp <= g_stampAtLastDestroy) return nullptr;
  return g_touched[stamp % kTouchMemory];
}

uint64_t Transform::HierarchyVersion() const {
  uint64_t newest = 0;
  // Versions 5 here and 9 on the parent give 9, so an ancestor's change shows.
  for (const Transform* t = this; t; t = t->parent()) newest = t->version_ > newest ? t->version_ : newest;
  return newest;
}

}  // namespace engine
