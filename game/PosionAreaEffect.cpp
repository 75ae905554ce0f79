/*
 * Poisons the enemies handed to `AddEnemy`, on two independent clocks. `vfxDuration` limits how
 * long new enemies can be caught, while the `DamageEnemies` routine deals its passes to those
 * already caught and then sets `isEffectOver`, on which `Update` destroys the object.
 * `enemyToHitDictionary` and `parts_` are parallel lists that must change together, and `caught_`
 * mirrors them for quick lookup.
 */
#include "game/PosionAreaEffect.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Stats/Health.h"

namespace Kestrow {

namespace {
constexpr engine::Color kPoisonGreen{0, 1, 0, 1};
}

void PosionAreaEffect::DeclareFields(engine::Fields<PosionAreaEffect>& f) {
  f.Add("damageLoopCount", &PosionAreaEffect::damageLoopCount);
  f.Add("damage", &PosionAreaEffect::damage);
  f.Add("hitRate", &PosionAreaEffect::hitRate);
  f.Add("vfxDuration", &PosionAreaEffect::vfxDuration);
}

void PosionAreaEffect::ConfigPoisonArea(int64_t newDamage, float newDamageLoopCount, float newHitRate,
                                        float newVfxDuration, engine::GameObject* newUser) {
  damage = newDamage;
  damageLoopCount = newDamageLoopCount;
  hitRate = newHitRate;
  vfxDuration = newVfxDuration;
  user = newUser;
}

void PosionAreaEffect::Update() {
  // Once the passes are over the cloud only goes: restarting the routine here would deal
  // one more pass to everyone caught.
  if (isEffectOver) {
    scene().Destroy(gameObject());
    return;
  }
  if (!scene().routines().IsRunning(damageCoroutine)) damageCoroutine = StartRoutine(DamageEnemies());
  // The tint is set again each frame while an enemy is on the list.
  for (size_t i = 0; i < enemyToHitDictionary.size(); ++i)
    if (const engine::GameObject* enemy = enemyToHitDictionary[i].get())
      if (auto* sprite = parts_[i].sprite.Get(*enemy)) sprite->color = kPoisonGreen;
  // Closes the gaps in place and keeps the order: with A, a dead B and C, C moves from index 2 to
  // 1 and both lists shrink to 2. An enemy without Health leaves only when its object is gone.
  size_t kept = 0;
  for (size_t i = 0; i < enemyToHitDictionary.size(); ++i) {
    engine::Handle<engine::GameObject>& enemy = enemyToHitDictionary[i];
    const engine::GameObject* o = enemy.get();
    const Stats::Health* health = o ? parts_[i].health.Get(*o) : nullptr;
    if (!o || (health && health->IsDead())) {
      // The key comes from the handle, because the object itself may no longer exist.
      caught_.erase(enemy.anchor());
      continue;
    }
    if (kept != i) {
      enemyToHitDictionary[kept] = std::move(enemy);
      parts_[kept] = std::move(parts_[i]);
    }
    ++kept;
  }
  enemyToHitDictionary.resize(kept);
  parts_.resize(kept);
  // Ends only the catching; enemies already on the list go on taking the remaining passes.
  if (vfxDuration < 0) isCatchingOver = true;
  else vfxDuration -= time().deltaTime;
}

bool PosionAreaEffect::Contains(const engine::GameObject& enemy) const { return caught_.contains(enemy.anchor()); }

void PosionAreaEffect::AddEnemy(engine::Collider2D& other) {
  engine::GameObject& enemy = other.gameObject();
  // The `Contains` test keeps an enemy reported more than once from being listed, and so hurt,
  // twice per pass.
  if (isCatchingOver || enemy.tag() != "Enemy" || Contains(enemy)) return;
  enemyToHitDictionary.push_back(&enemy);
  parts_.emplace_back();
  caught_.insert(enemy.anchor());
}

engine::Routine PosionAreaEffect::DamageEnemies() {
  // A fractional count rounds up: 2.5 gives passes 0, 1 and 2. A count of 0 ends the effect
  // without a hit.
  for (int pass = 0; float(pass) < damageLoopCount; ++pass) {
    // A snapshot: a hit may end in a death whose handlers run before the walk goes on.
    std::vector<engine::Handle<engine::GameObject>> caught = enemyToHitDictionary;
    for (const auto& enemy : caught)
      if (enemy)
        if (auto* health = enemy->GetComponent<Stats::Health>())
          health->TakeDamage(user.get(), double(damage), kPoisonGreen, kFlashSeconds);
    // The wait follows the last pass too, so 3 passes at a `hitRate` of 0.5 end about 1.5 seconds
    // after the first hit.
    co_await engine::WaitSeconds(hitRate);
  }
  isEffectOver = true;
}

}  // namespace Kestrow
