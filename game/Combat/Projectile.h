#pragma once
// Projectile: a shot in flight (an arrow, stone, spell or bomb) fired by a launcher, an
// archer or a ranged enemy. It waits a short wind-up, flies straight (aimed at its target,
// re-aimed every frame when guided), hits the first living object of its target's tag that
// it touches, damages it or everything in an area around it, shows an impact visual, and
// then vanishes or sticks into the ground for a moment. A shot of the player's side whose
// target is gone flies on and lands when it has passed the target's height.
//
// Other components hook the moment of impact through `startEffect` (Observer): the slowing
// shot slows whoever it hit, the hit sound plays.
//
// The firer creates the projectile from its template and calls ProjectileConfiguration
// before the projectile starts.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Combat/TargetingShape.h"
#include "game/Stats/CharacterClass.h"

namespace engine {
class Collider2D;
}
namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::Combat {

class Projectile : public engine::Component {
 public:
  // Area damage instead of damage to the one object hit.
  struct ExplosiveSettings {
    float width = 2;             // box
    float height = 4;            // box
    float areaAffectRadius = 2.5f;  // circle
    TargetingShape targetingShape = TargetingShape::Circle;
    engine::Vec2 tolerance;      // offset of the area's centre from the projectile
    bool isExplosive = false;
    bool hasRotation = false;    // a box turns with the projectile

    static void DeclareFields(engine::Fields<ExplosiveSettings>& f) {
      f.Add("width", &ExplosiveSettings::width);
      f.Add("height", &ExplosiveSettings::height);
      f.Add("areaAffectRadius", &ExplosiveSettings::areaAffectRadius);
      f.Add("targetingShape", &ExplosiveSettings::targetingShape);
      f.Add("tolerance", &ExplosiveSettings::tolerance);
      f.Add("isExplosive", &ExplosiveSettings::isExplosive);
      f.Add("hasRotation", &ExplosiveSettings::hasRotation);
    }
  };

  // ---- authored ----
  engine::Handle<engine::GameObject> collisionEffect;  // impact visual (template)
  engine::Vec2 spawningTolerance;                      // offset of the impact visual
  float effectActivityTime = 3;                        // lifetime of the impact visual, seconds
  bool spawnInTransform = false;                       // the visual sticks to the unit hit
  float speed = 0;                                     // units per second
  float throwingDelay = 0.5f;                          // wind-up, seconds ...
  float throwingTolerance = 0.2f;                      // ... plus or minus this
  float destroyingTolerance = 0.2f;                    // landing margin past the target's height
  engine::Handle<engine::GameObject> soundEffect;      // throw sound (template)
  float volumeRate = 0.45f;
  float destroyDelay = 0.5f;                           // the throw sound's lifetime, seconds
  bool isStuckable = false;                            // sticks in the ground instead of vanishing
  bool isGuided = false;                               // re-aims at its living target every frame
  bool isStreched = false;                             // slides back during the wind-up ...
  float strecthSpeed = 1;                              // ... at this many units per second
  ExplosiveSettings explosiveSettings;

  // ---- run time ----
  engine::Handle<engine::GameObject> target;  // becomes empty once the target is gone
  engine::Handle<engine::GameObject> parent;  // the firer: the instigator of the damage
  double damage = 0;
  bool isEnemyProjectile = false;
  Stats::CharacterClass characterClass = Stats::CharacterClass::SnowEnt;  // an enemy firer's class
  int level = 0;                                                         // and starting level
  bool isForward = true;  // enemy shots: the target was to the right when thrown
  std::string targetTag;
  float yPointOfTarget = 0;
  bool isBiggerThanTargetPointY = false;
  float elapsedTime = 0;  // seconds since the projectile started
  float randomTime = 0;  // the drawn wind-up
  bool isDelayed = false;
  bool isStucked = false;
  int hitObjectAmount = 0;
  engine::Handle<engine::GameObject> selectedTarget;
  engine::Event startEffect;

  static void DeclareFields(engine::Fields<Projectile>& f);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void ProjectileConfiguration(engine::GameObject* newParent, engine::GameObject* newTarget, double newDamage);
  // The impact on `hitTarget` (none: the landing point), with `user` as the instigator.
  void HitTarget(engine::GameObject* hitTarget, engine::GameObject* user);
  engine::GameObject* GetTarget() const { return selectedTarget.get(); }
  bool IsEnemyProjectile() const { return isEnemyProjectile; }

 private:
  bool IsTargetAlive() const;
  void FocusOnTarget(engine::Vec2 point);
  void DestroyOutsideField();
  void Move(float dt);
  void HitTargetsInSelectedArea();
  void SpawnCollisionEffect(engine::GameObject* hitTarget);
  void PlayThrowSound();
  void StartSticking();
  void Remove();
  engine::Routine StuckToGround();

  // What the firer saw when it configured the shot, so a target destroyed before the shot
  // starts leaves it something to fly by.
  engine::Vec2 configuredTargetPoint_;
  bool targetConfigured_ = false;
  bool stickingStarted_ = false;
  bool removed_ = false;  // destroyed at the end of this frame
  engine::Handle<Stats::Health> targetHealth_;
};

}  // namespace Kestrow::Combat
