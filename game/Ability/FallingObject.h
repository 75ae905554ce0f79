#pragma once
// FallingObject: a meteor, an arrow or a rock dropped by SpawnFallingObjectEffect. It falls
// straight down onto its landing height and then, depending on how it was dropped:
//   a single drop       impacts: plays its sound, starts its own effects with the use's
//                       AbilityData (so an ability's damage can wait for the impact),
//                       explodes over its area if explosive, shows its impact visual and
//                       is gone;
//   one of many drops   impacts the same way, or sticks in the ground if stuckable; with a
//                       collider it lands and rests on the ground, hurts enemies it touches
//                       from then on, and sticks damageableTime after landing.
// A stuck object is drawn behind the units, raises arrowStucked (ObjectHider hides the
// shaft of an arrow on it) and is removed 1.5 s later.
//
// Touch damage counts touches per enemy, not per collider: an enemy with a feet box and a
// body capsule that walks into a landed arrow is hurt once, and again only if it leaves and
// comes back.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Ability/AbilityData.h"
#include "game/Combat/TargetingShape.h"
#include "game/Utils/EnemyTouches.h"
#include "game/Utils/GameObjectSequence.h"

namespace Kestrow::Ability {

class EffectStrategy;

class FallingObject : public engine::Component {
 public:
  struct ObjectForce {
    float forceAmount = 3;  // push of the explosion, world units per second
    bool hasForceEffect = false;

    static void DeclareFields(engine::Fields<ObjectForce>& f) {
      f.Add("forceAmount", &ObjectForce::forceAmount);
      f.Add("hasForceEffect", &ObjectForce::hasForceEffect);
    }
  };

  static constexpr float kStuckLifetime = 1.5f;          // seconds a stuck object stays
  static constexpr float kCollisionEffectLifetime = 3;  // seconds the impact visual stays
  static constexpr float kCollisionSoundVolume = 0.45f;

  // ---- authored ----
  engine::Handle<engine::GameObject> collisionEffect;  // impact visual template
  engine::Vec2 collisionTolerance;                     // offset of that visual
  float velocity = 5;            // falling speed factor: velocity x 60 x step length per step
  float damageableTime = 0.25f;  // seconds on the ground before a stuckable object sticks
  float pivotTolerance = 0.4f;   // added to the landing height
  std::vector<EffectStrategy*> effects;  // started at impact
  bool isExplosive = false;
  bool isHitEffectChild = false;  // the impact visual goes at the first child
  bool isStuckable = false;
  ObjectForce force;
  engine::Handle<engine::GameObject> collisionSound;  // template with an AudioSource
  float destroyDelay = 2;  // seconds the impact sound may play

  // ---- per drop ----
  AbilityDataPtr data;
  std::function<void()> finished;  // the use's, for a single drop; empty for many
  TargetingShape targetingShape = TargetingShape::Circle;
  float width = 0, height = 0, areaAffectRadius = 0;  // the impact area
  double damage = 0;
  float targetPointY = 0;  // the landing height, pivot tolerance included
  bool isMultiple = false;
  bool hasCollider = false;
  bool canDamage = false;
  float timer = 0;
  bool wasHitEffectStarted = false;
  bool isStucked = false;

  engine::Event arrowStucked;

  static void DeclareFields(engine::Fields<FallingObject>& f);
  void Validate(std::vector<std::string>& problems) const override;

  void SetObjectData(AbilityDataPtr newData, float landingY, bool multiple, bool collider,
                     std::function<void()> onFinished);
  void SetDamageArea(float boxWidth, float boxHeight);
  void SetDamageArea(float radius);

  // The enemies in the impact area, measured from their feet.
  Utils::GameObjectSequence GetTargetsInArea();
  void StartHitEffect();
  void StartExplosionEffect();
  void SpawnCollisionEffect();

  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Fall();
  void RestOnGround();
  void StartStuck();
  engine::Routine StuckToGround();

  bool stuckStarted_ = false;
  engine::RoutineHandle stuckRoutine_;
  Utils::EnemyTouches touches_;
};

}  // namespace Kestrow::Ability
