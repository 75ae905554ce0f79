#pragma once
// AbilityData: the context of one use of an ability. Created when the use passes its checks,
// shared by the targeting, filter and effect stages of that use and by every timed routine
// its effects start (held through AbilityDataPtr, so it lives as long as the last of them).
// A stage may rewrite it (the aimed point, the area, the targets); later stages see that.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Ability/TargetSequence.h"
#include "game/Combat/TargetingShape.h"

namespace engine {
class Scene;
}

namespace Kestrow::Ability {

class AbilityData {
 public:
  explicit AbilityData(engine::GameObject& user);

  engine::Handle<engine::GameObject> user;
  engine::Vec2 targetedPoint;  // world units; (0, 0) until a stage sets it
  TargetingShape targetingShape = TargetingShape::Circle;
  TargetSequence targets;      // absent until a stage sets it
  std::vector<engine::Handle<engine::GameObject>> targetsList;  // a kept list; no stage fills it yet
  std::vector<engine::Vec2> targetedPoints;
  float areaRadius = 0;
  bool isCancelled = false;
  float width = 0;
  float height = 0;

  // The price of this use, read from the user's stats when the use began. It belongs to the
  // use and not to the shared ability asset: two characters sharing an asset may be aiming
  // and firing at the same time, and each pays its own.
  float cooldownTime = 0;
  float manaCost = 0;
  engine::Handle<engine::GameObject> mainPlayer;  // carries the mana pool

  const TargetSequence& GetTargets() const { return targets; }
  void SetTargets(TargetSequence newTargets) { targets = std::move(newTargets); }
  void SetTargetedPoint(engine::Vec2 newTargetedPoint) { targetedPoint = newTargetedPoint; }
  engine::Vec2 GetTargetedPoint() const { return targetedPoint; }
  engine::GameObject* GetUser() const { return user.get(); }
  const std::vector<engine::Handle<engine::GameObject>>& GetTargetsList() const { return targetsList; }
  void SetAreaRadius(float radius) { areaRadius = radius; }
  float GetAreaRadius() const { return areaRadius; }
  void SetTargetedPoints(std::vector<engine::Vec2> targetedPointsList) { targetedPoints = std::move(targetedPointsList); }
  const std::vector<engine::Vec2>& GetTargetedPointsList() const { return targetedPoints; }
  bool IsCancelled() const { return isCancelled; }
  void CancelAbility() { isCancelled = true; }
  void SetTargetingShape(TargetingShape shape) { targetingShape = shape; }
  TargetingShape GetTargetingShape() const { return targetingShape; }
  void SetBoxArea(float newWidth, float newHeight) {
    width = newWidth;
    height = newHeight;
  }
  float GetWidth() const { return width; }
  float GetHeight() const { return height; }

  // The enemies in one of `areaCount` equal vertical slices of the aimed box, numbered from
  // 1 at the left (measured from their feet).
  TargetSequence GetTargetsInCertainArea(int areaCount, int areaOrder) const;

  // Runs a timed routine on the user, so it lives as long as the user is active (on its
  // CurrentAbility, else its first component). Nothing runs once the user is gone.
  engine::RoutineHandle StartCoroutine(engine::Routine routine) const;

  engine::Scene& scene() const { return *scene_; }

 private:
  engine::Scene* scene_;
};

using AbilityDataPtr = std::shared_ptr<AbilityData>;

// The component of `user` that the routines of an ability use run on.
engine::Component* RoutineHost(engine::GameObject& user);

}  // namespace Kestrow::Ability
