/*
 * Moves a dropped object down step by step and works out, from its height and the flags given at
 * the drop, when it impacts, rests or sticks. SetObjectData and, for an explosive object,
 * SetDamageArea fill the state that the later steps read, so they belong before the first step. An
 * impact does its work and destroys the object in one call, while sticking hands over to a routine
 * that waits first. The height tests can stay true step after step, so each ending has its own
 * flag that lets it start once.
 */
#include "game/Ability/FallingObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Ability/AbilityStats.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Control/EnemyController.h"
#include "game/Sound/RemoveWhenSilent.h"
#include "game/Stats/Health.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

void FallingObject::DeclareFields(engine::Fields<FallingObject>& f) {
  f.Add("collisionEffect", &FallingObject::collisionEffect);
  f.Add("collisionTolerance", &FallingObject::collisionTolerance);
  f.Add("velocity", &FallingObject::velocity);
  f.Add("damageableTime", &FallingObject::damageableTime);
  f.Add("pivotTolerance", &FallingObject::pivotTolerance);
  f.Add("effects", &FallingObject::effects);
  f.Add("isExplosive", &FallingObject::isExplosive);
  f.Add("isHitEffectChild", &FallingObject::isHitEffectChild);
  f.Add("isStuckable", &FallingObject::isStuckable);
  f.Add("force", &FallingObject::force);
  f.Add("collisionSound", &FallingObject::collisionSound);
  f.Add("destroyDelay", &FallingObject::destroyDelay);
}

void FallingObject::Validate(std::vector<std::string>& problems) const {
  for (const EffectStrategy* effect : effects)
    if (!effect) problems.push_back("effects holds an empty entry");
}

// The landing height is raised by pivotTolerance: a landingY of -2 with the default 0.4 gives
// -1.6. Damage is worked out here and kept, so a stat that changes during the fall does not alter
// this drop.
void FallingObject::SetObjectData(AbilityDataPtr newData, float landingY, bool multiple, bool collider,
                                  std::function<void()> onFinished) {
  data = std::move(newData);
  finished = std::move(onFinished);
  isMultiple = multiple;
  hasCollider = collider;
  targetPointY = landingY + pivotTolerance;
  damage = AbilityDamageOf(data ? data->GetUser() : nullptr);
}

void FallingObject::SetDamageArea(float boxWidth, float boxHeight) {
  targetingShape = TargetingShape::Box;
  width = boxWidth;
  height = boxHeight;
}

void FallingObject::SetDamageArea(float radius) {
  targetingShape = TargetingShape::Circle;
  areaAffectRadius = radius;
}

// ---- falling -------------------------------------------------------------------------------

void FallingObject::FixedUpdate() {
  touches_.Prune(gameObject());
  // canDamage still holds the result of the previous step here, so the step that crosses the
  // landing height is a falling one, and RestOnGround corrects the overshoot in the next.
  if (!isStucked) {
    if (isMultiple && hasCollider && canDamage) RestOnGround();
    else Fall();
  }
  const float y = transform().position().y;

  // A single drop leaves before canDamage can be set below, so it does no touch damage.
  if (!isMultiple) {
    if (y < targetPointY && !wasHitEffectStarted) StartHitEffect();
    return;
  }
  if (!hasCollider) {
    if (y < targetPointY) {
      if (isStuckable) StartStuck();
      else if (!wasHitEffectStarted) StartHitEffect();
    }
  } else if (canDamage) {
    // Counting begins the step after landing, since canDamage is set further down. With 0.02 s
    // steps and the default 0.25, the 13th step reaches 0.26 and starts the sticking.
    timer += time().deltaTime;
    if (timer > damageableTime && isStuckable) StartStuck();
  }
  if (y <= targetPointY) canDamage = true;
}

void FallingObject::Fall() {
  // `velocity` is authored as a distance per step at 60 steps a second; on the fixed 0.02 s
  // step that is velocity x 1.2 units a second.
  engine::Vec2 step{0, -velocity * time().deltaTime * 60};
  // With the default velocity of 5 and a 0.02 s step this is 6 units a second; without a body the
  // object moves 0.12 units per step.
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity(step);
  else transform().Translate(step * time().deltaTime);
}

// An object with a collider of its own lands on the ground instead of falling through it:
// from its landing height on it rests there (hurting what walks in) until it sticks.
void FallingObject::RestOnGround() {
  // The body would otherwise keep the speed that Fall gave it last.
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
  engine::Vec2 at = transform().position();
  if (at.y < targetPointY) transform().SetPosition({at.x, targetPointY});
}

void FallingObject::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& enemy = other.gameObject();
  if (!enemy.CompareTag("Enemy")) return;
  // Every contact counts towards the touch, landed or not: an enemy already touching when
  // the object lands is not hurt by a second collider of its own brushing it.
  if (!touches_.Begin(enemy)) return;
  if (!isMultiple || !canDamage) return;
  auto* health = enemy.GetComponent<Stats::Health>();
  if (health && !health->IsDead()) health->TakeDamage(data ? data->GetUser() : nullptr, damage);
}

// ---- impact --------------------------------------------------------------------------------

void FallingObject::StartHitEffect() {
  if (wasHitEffectStarted) return;
  if (collisionSound) {
    engine::GameObject& sound =
        Sound::PlayOneShotCopy(scene(), *collisionSound, kCollisionSoundVolume, transform().position());
    scene().Destroy(sound, destroyDelay);
  }
  // Set before the effects run, so that a call back into StartHitEffect from one of them returns
  // at once.
  wasHitEffectStarted = true;
  if (data) {
    for (EffectStrategy* effect : effects)
      if (effect) effect->StartEffect(data, finished);
  } else if (!effects.empty()) {
    engine::LogWarning("FallingObject '", gameObject().name(), "' landed without the data of a use: its effects do not run");
  }
  if (isExplosive) StartExplosionEffect();
  if (collisionEffect) SpawnCollisionEffect();
  // Comes last because the explosion and the visual still read this object's position.
  scene().Destroy(gameObject());
}

Utils::GameObjectSequence FallingObject::GetTargetsInArea() {
  engine::Vec2 at = transform().position();
  if (targetingShape == TargetingShape::Box) return Utils::GetGameObjectsInBoxFromFeet(scene(), at, width, height, 0, "Enemy");
  return Utils::GetGameObjectsInRadiusFromFeet(scene(), at, areaAffectRadius, "Enemy");
}

void FallingObject::StartExplosionEffect() {
  const float impactX = transform().position().x;
  engine::GameObject* user = data ? data->GetUser() : nullptr;
  for (engine::GameObject* target : GetTargetsInArea()) {
    auto* health = target->GetComponent<Stats::Health>();
    if (!health) continue;
    health->TakeDamage(user, damage);
    if (!force.hasForceEffect) continue;
    // With the default force of 3 and an impact at x 4, an enemy at 5 gets 3 and one at 3 gets -1;
    // one exactly at 4 also gets -1.
    if (auto* enemy = target->GetComponent<Control::EnemyController>()) {
      // Enemies beyond the impact are thrown back; those before it stagger a little towards the tower.
      if (target->transform().position().x > impactX) enemy->StartForceEffect(force.forceAmount, 1);
      else enemy->StartForceEffect(-force.forceAmount / 3, 1);
    }
  }
}

// collisionEffect must be set, which StartHitEffect checks before calling. With isHitEffectChild
// but no children, the object's own position is used.
void FallingObject::SpawnCollisionEffect() {
  engine::Vec2 at = transform().position();
  const auto& children = transform().children();
  if (isHitEffectChild && !children.empty()) at = children.front()->transform().position();
  engine::GameObject& visual = scene().Instantiate(*collisionEffect, at + collisionTolerance);
  scene().Destroy(visual, kCollisionEffectLifetime);
}

// ---- sticking ------------------------------------------------------------------------------

void FallingObject::StartStuck() {
  if (stuckStarted_) return;
  // Set before the routine starts, so the guard holds no matter when the routine's body first
  // runs.
  stuckStarted_ = true;
  stuckRoutine_ = StartRoutine(StuckToGround());
}

// Sticking does not pass through StartHitEffect, so it brings no impact sound, effects or
// explosion. isStucked keeps FixedUpdate from moving the object any further.
engine::Routine FallingObject::StuckToGround() {
  isStucked = true;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetSortingLayer("Enemy", -1);
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
  arrowStucked.Raise();
  co_await engine::WaitSeconds(kStuckLifetime);
  scene().Destroy(gameObject());
}

}  // namespace Kestrow::Ability
