#pragma once
// Position, z rotation in degrees and scale of a GameObject, relative to its parent.
// World values are derived through the parent chain on demand: hierarchies here are
// shallow (a unit, its body, its health bar) and cheap to walk.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class TransformListener;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();

  GameObject& gameObject() const { return *owner_; }

  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  void SetLocalPosition(Vec2 p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
  void SetLocalScale(Vec2 s) { localScale_ = s; Touch(); }

  // A root's world values are its local ones; asked for every unit in every frame.
  Vec2 position() const { return parent_ ? PositionBelowParent() : localPosition_; }
  float rotation() const { return parent_ ? RotationBelowParent() : localRotation_; }  // world z, degrees
  Vec2 lossyScale() const;
  void SetPosition(Vec2 world);
  void SetRotation(float worldDegrees);
  void Translate(Vec2 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  // Local axes in world space.
  Vec2 right() const { return Vec2{1, 0}.Rotated(rotation()); }
  Vec2 up() const { return Vec2{0, 1}.Rotated(rotation()); }

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  Transform* parent() const;
  const std::vector<GameObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform& GetChild(size_t i) const;
  // Finds a descendant by a "/"-separated path of names ("body/arm").
  Transform* Find(std::string_view path) const;

  // Stamped from one global counter on every change to this transform; physics compares
  // it to know when code moved an object.
  uint64_t version() const { return version_; }
  // The newest stamp up the parent chain: it grows whenever this transform or an ancestor
  // changes (re-parenting included), so one comparison tells whether the world pose may
  // have moved.
  uint64_t HierarchyVersion() const;
  // The newest stamp handed out to any transform: unchanged means nothing moved anywhere.
  static uint64_t LatestVersion();
  // The transform that was given `stamp`, for one of the last kTouchMemory stamps, or null
  // (an older stamp, or a transform has been destroyed since). Physics uses it to look at
  // the few objects that moved between two queries instead of at all of them.
  static constexpr uint64_t kTouchMemory = 64;
  static Transform* Touched(uint64_t stamp);

 private:
  friend class GameObject;
  friend class Scene;
  friend class TransformListener;
  void Touch();
  Vec2 PositionBelowParent() const;
  float RotationBelowParent() const;

  GameObject* owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  uint64_t version_ = 0;
  TransformListener* listeners_ = nullptr;  // told of every Touch (see TransformListener.h)
};

}  // namespace engine
