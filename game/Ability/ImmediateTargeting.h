#pragma once
// The targeting strategies that need no aiming: the whole battlefield, the user itself, every
// projectile launcher, nothing (one frame later), and the standing area that never ends.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Ability/TargetingStrategy.h"

namespace Kestrow::Ability {

// Every object with the tag on the whole battlefield (a 30 x 20 box around the origin),
// measured from the feet.
class FullMapTargeting : public TargetingStrategy {
 public:
  std::string targetsTag = "Enemy";

  static void DeclareFields(engine::Fields<FullMapTargeting>& f) { f.Add("targetsTag", &FullMapTargeting::targetsTag); }
  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override;
};

// The user: its own position, and itself as the one target.
class SelfTargeting : public TargetingStrategy {
 public:
  static void DeclareFields(engine::Fields<SelfTargeting>&) {}
  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override;
};

// Every projectile launcher on the field (ents, fixtures, the tower), found afresh at each
// traversal: the supporting abilities that speed up or strengthen the shooters.
class ProjectileLauncherTargeting : public TargetingStrategy {
 public:
  static void DeclareFields(engine::Fields<ProjectileLauncherTargeting>&) {}
  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override;
  static TargetSequence GetProjectileLaunchers(engine::Scene& scene);
};

// Nothing aimed; the use goes on one frame later.
class NoTargeting : public TargetingStrategy {
 public:
  static void DeclareFields(engine::Fields<NoTargeting>&) {}
  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine WaitAFrame(std::function<void()> finished);
};

// Switches on a standing effect area (an object with a behaviour of its own), made once and
// reactivated at later uses. It never completes: the use is not paid and no effect starts.
class ContinuousTargeting : public TargetingStrategy {
 public:
  engine::Handle<engine::GameObject> effectAreaPrefab;  // template
  engine::Handle<engine::GameObject> effectArea;        // its instance

  static void DeclareFields(engine::Fields<ContinuousTargeting>& f) {
    f.Add("effectAreaPrefab", &ContinuousTargeting::effectAreaPrefab);
  }
  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override;
};

}  // namespace Kestrow::Ability
