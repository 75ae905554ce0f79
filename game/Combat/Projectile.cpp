#include "game/Combat/Projectile.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Wait.h"
#include "game/Control/DestroyAfterEffect.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Combat {

using engine::GameObject;
using engine::Vec2;

void Projectile::DeclareFields(engine::Fields<Projectile>& f) {
  f.Add("collisionEffect", &Projectile::collisionEffect);
  f.Add("spawningTolerance", &Projectile::spawningTolerance);
  f.Add("effectActivityTime", &Projectile::effectActivityTime);
  f.Add("spawnInTransform", &Projectile::spawnInTransform);
  f.Add("speed", &Projectile::speed);
  f.Add("throwingDelay", &Projectile::throwingDelay);
  f.Add("throwingTolerance", &Projectile::throwingTolerance);
  f.Add("destroyingTolerance", &Projectile::destroyingTolerance);
  f.Add("soundEffect", &Projectile::soundEffect);
  f.Add("volumeRate", &Projectile::volumeRate);
  f.Add("destroyDelay", &Projectile::destroyDelay);
  f.Add("isStuckable", &Projectile::isStuckable);
  f.Add("isGuided", &Projectile::isGuided);
  f.Add("isStreched", &Projectile::isStreched);
  f.Add("strecthSpeed", &Projectile::strecthSpeed);
  f.Add("explosiveSettings", &Projectile::explosiveSettings);
}

namespace {
// A unit counts as dead only when its Health says so.
bool IsDeadUnit(const GameObject* unit) {
  const auto* health = unit ? unit->GetComponent<Stats::Health>() : nullptr;
  return health && health->IsDead();
}

// Degrees in (-180, 180].
float SignedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}
}  // namespace

// The target's state is read every frame, through the Health taken when it was configured.
bool Projectile::IsTargetAlive() const {
  return target && !(targetHealth_ && targetHealth_->IsDead());
}

// ---- configuration and start -------------------------------------------------------------------

void Projectile::ProjectileConfiguration(GameObject* newParent, GameObject* newTarget, double newDamage) {
  parent = newParent;
  target = newTarget;
  damage = newDamage;
  if (newParent && newParent->CompareTag("Enemy")) {
    isEnemyProjectile = true;
    if (auto* stats = newParent->GetComponent<Stats::BaseStats>()) {
      characterClass = stats->GetCharacterClass();
      level = stats->GetStartingLevel();
    }
    isForward = newTarget && newTarget->transform().position().x > transform().position().x;
  }
  targetHealth_ = newTarget ? newTarget->GetComponent<Stats::Health>() : nullptr;
  if (newTarget) {
    targetConfigured_ = true;
    targetTag = newTarget->tag();
    yPointOfTarget = newTarget->transform().position().y;
    configuredTargetPoint_ = newTarget->transform().position();
  }
}

void Projectile::Start() {
  // A target destroyed between the firing and now leaves what was seen at the firing.
  Vec2 aimPoint = configuredTargetPoint_;
  if (GameObject* t = target.get()) {
    targetTag = t->tag();
    yPointOfTarget = t->transform().position().y;
    aimPoint = t->transform().position();
  }
  isBiggerThanTargetPointY = transform().position().y > yPointOfTarget;
  if (!isEnemyProjectile && (target || targetConfigured_)) FocusOnTarget(aimPoint);
  engine::RandomSource& random = engine::Random();
  destroyingTolerance = random.Range(0.5f * destroyingTolerance, 1.5f * destroyingTolerance);
  randomTime = random.Range(throwingDelay - throwingTolerance, throwingDelay + throwingTolerance);
}

// Turns the shot so that its own +x axis points at `point`.
void Projectile::FocusOnTarget(Vec2 point) {
  Vec2 d = point - transform().position();
  transform().SetRotation(std::atan2(d.y, d.x) * engine::kRadToDeg);
}

// ---- every frame -------------------------------------------------------------------------------

void Projectile::Update() {
  if (isStucked || removed_) return;
  const float dt = time().deltaTime;
  elapsedTime += dt;
  if (!isEnemyProjectile) DestroyOutsideField();
  if (isStucked || removed_) return;
  Move(dt);
  if (isStucked || removed_) return;
  if (isGuided && IsTargetAlive()) FocusOnTarget(target->transform().position());
}

// A shot of the player's side whose target is gone lands once it has passed the height the
// target had, by its drawn margin.
void Projectile::DestroyOutsideField() {
  if (IsTargetAlive()) return;
  float y = transform().position().y;
  float passed = isBiggerThanTargetPointY ? yPointOfTarget - y : y - yPointOfTarget;
  if (passed > destroyingTolerance) {
    target.reset();
    HitTarget(nullptr, parent.get());
  }
  target.reset();
}

void Projectile::Move(float dt) {
  if (elapsedTime <= randomTime) {
    if (isEnemyProjectile && parent && IsDeadUnit(parent.get())) {
      // Its thrower fell during the wind-up: the stone drops where it is.
      if (isStuckable) StartSticking();
      else Remove();
      return;
    }
    if (isStreched) {
      if (!parent) elapsedTime = randomTime + 0.01f;  // no one to hold it back: off it goes
      transform().Translate(transform().right() * ((isForward ? -strecthSpeed : strecthSpeed) * dt));
    }
    return;
  }
  if (!isDelayed) PlayThrowSound();
  isDelayed = true;
  if (isEnemyProjectile) transform().Translate({(isForward ? speed : -speed) * dt, 0});
  else transform().Translate(transform().right() * (speed * dt));
}

void Projectile::PlayThrowSound() {
  if (!soundEffect) return;
  GameObject& sound = scene().Instantiate(*soundEffect, transform().position(), 0);
  if (auto* source = sound.GetComponent<engine::AudioSource>()) source->SetVolume(source->volume() * volumeRate);
  scene().Destroy(sound, destroyDelay);
}

// ---- impact ------------------------------------------------------------------------------------

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isStucked || removed_ || hitObjectAmount > 0) return;
  GameObject& unit = other.gameObject();
  if (targetTag.empty() || !unit.CompareTag(targetTag)) return;
  auto* health = unit.GetComponent<Stats::Health>();
  if (!health || health->IsDead()) return;
  hitObjectAmount = 1;
  HitTarget(&unit, parent.get());
}

void Projectile::HitTarget(GameObject* hitTarget, GameObject* user) {
  engine::Handle<GameObject> hit = hitTarget;  // the impact may kill it
  if (explosiveSettings.isExplosive) {
    HitTargetsInSelectedArea();
  } else if (hitTarget) {
    if (auto* health = hitTarget->GetComponent<Stats::Health>()) health->TakeDamage(user, damage);
  }
  if (collisionEffect) SpawnCollisionEffect(hit.get());
  if (hit) {
    selectedTarget = hit;
    startEffect.Raise();
  }
  if (!hitTarget || !hit || IsDeadUnit(hit.get())) {
    if (isStuckable) StartSticking();
    else Remove();
  } else {
    Remove();
  }
}

namespace {
// The blast's filter: colliders whose own object carries the target tag.
bool OwnerHasTag(const engine::Collider2D& collider, const void* tag) {
  return collider.gameObject().CompareTag(*static_cast<const std::string*>(tag));
}

// Hit lists of the blasts under way. A blast's damage runs game code (the death events) that
// may set off another blast before this one is done, so each depth has a list of its own; the
// lists are kept and reused, and a battle full of bombs allocates none per blast.
struct BlastLists {
  std::vector<std::vector<engine::ColliderHit>> lists;
  size_t depth = 0;
};
BlastLists& Blasts() {
  static BlastLists blasts;  // frame thread only
  return blasts;
}
}  // namespace

// Each unit in the area is hit once, however many of its colliders the area touches.
void Projectile::HitTargetsInSelectedArea() {
  const ExplosiveSettings& e = explosiveSettings;
  Vec2 centre = transform().position() + e.tolerance;
  BlastLists& blasts = Blasts();
  if (blasts.lists.size() <= blasts.depth) blasts.lists.emplace_back();
  std::vector<engine::ColliderHit>& hits = blasts.lists[blasts.depth];
  auto& physics = scene().System<engine::PhysicsWorld>();
  // Physics looks only under the layers the tag's owners sit on, and drops the colliders of
  // other tags before its exact shape tests.
  const uint32_t layers = Utils::LayersWithTag(scene(), targetTag);
  if (e.targetingShape == TargetingShape::Circle) {
    physics.OverlapCircle(centre, e.areaAffectRadius, hits, layers, OwnerHasTag, &targetTag);
  } else {
    float angle = e.hasRotation ? transform().rotation() : 0.0f;
    physics.OverlapBox(centre, {e.width, e.height}, angle, hits, layers, OwnerHasTag, &targetTag);
  }
  ++blasts.depth;
  // Objects are freed only at the end of the frame, so every owner in the list stays valid
  // while the blast deals its damage, whatever the hits before it set off. Physics reports the
  // hits object by object, so the colliders of one unit come one after another: comparing with
  // the last unit is enough, whatever the size of the crowd.
  const GameObject* last = nullptr;
  for (const engine::ColliderHit& hit : hits) {
    if (hit.owner == last) continue;
    last = hit.owner;
    if (auto* health = hit.owner->GetComponent<Stats::Health>()) health->TakeDamage(parent.get(), damage);
  }
  --blasts.depth;
}

void Projectile::SpawnCollisionEffect(GameObject* hitTarget) {
  if (spawnInTransform) {
    if (!hitTarget) return;
    // Visuals do not stack on one unit.
    for (GameObject* child : hitTarget->transform().children())
      if (child->GetComponentInChildren<Control::DestroyAfterEffect>(true)) return;
    GameObject& visual = scene().Instantiate(*collisionEffect, hitTarget);
    if (auto* lifetime = visual.GetComponent<Control::DestroyAfterEffect>()) lifetime->lifetime = effectActivityTime;
    visual.transform().Translate(spawningTolerance);
    return;
  }
  GameObject& visual = scene().Instantiate(*collisionEffect, transform().position() + spawningTolerance, 0);
  scene().Destroy(visual, effectActivityTime);
}

// ---- the end -----------------------------------------------------------------------------------

void Projectile::Remove() {
  removed_ = true;
  scene().Destroy(gameObject());
}

void Projectile::StartSticking() {
  if (stickingStarted_) return;
  stickingStarted_ = true;
  StartRoutine(StuckToGround());
}

// The shot ends stuck in the ground behind the units, turned up towards level, for a moment.
engine::Routine Projectile::StuckToGround() {
  isStucked = true;
  if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->SetSortingLayer("Enemy", -1);
  speed = 0;
  // It no longer acts: nothing it touches from now on counts.
  for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
  do {
    transform().SetRotation(transform().rotation() + 5);
    co_await engine::WaitSeconds(0.01f);
  } while (SignedAngle(transform().rotation()) <= 0);
  co_await engine::WaitSeconds(1.5f);
  Remove();
}

}  // namespace Kestrow::Combat
