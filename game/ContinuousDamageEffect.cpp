/*
 * Physics contacts put enemies on a list, and Update spends a timer on that list, one hit at a
 * time in order of entry. Each frame first drops the gone and the dead, then hits, then drops
 * those that no longer touch the area. The list and the anchor set listed_ hold the same enemies,
 * so entries must leave through Drop.
 */
#include "game/ContinuousDamageEffect.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Stats/Health.h"

namespace Kestrow {

void ContinuousDamageEffect::DeclareFields(engine::Fields<ContinuousDamageEffect>& f) {
  f.Add("damage", &ContinuousDamageEffect::damage);
  f.Add("hitRate", &ContinuousDamageEffect::hitRate);
  f.Add("isAreaChangeable", &ContinuousDamageEffect::isAreaChangeable);
}

void ContinuousDamageEffect::Awake() { FindAreaCollider(); }

void ContinuousDamageEffect::Start() { mainPlayer = scene().FindWithTag("Player"); }

void ContinuousDamageEffect::FindAreaCollider() {
  if (auto* circle = GetComponent<engine::CircleCollider2D>()) areaCollider = circle;
  else areaCollider = GetComponent<engine::BoxCollider2D>();
}

void ContinuousDamageEffect::ConfigDamageArea(int64_t newDamage, float newHitRate, float areaRadius) {
  damage = newDamage;
  hitRate = newHitRate;
  if (!isAreaChangeable) return;
  // Only a circle is resized; an area with a box keeps its size.
  if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->SetRadius(areaRadius);
}

void ContinuousDamageEffect::Update() {
  timeToHitRate += time().deltaTime;
  if (timeToHitRate > hitRate + kCycleSlack) {
    for (Entry& entry : enemyToHitDictionary) entry.hit = false;
    // Starting again at hitRate rather than 0 makes the next hit due at once. In an empty area the
    // timer therefore hovers between 0.1 and 0.15 at the default rate, and a newcomer hardly
    // waits.
    timeToHitRate = hitRate;
    return;
  }
  Drop([](Entry& entry) {
    // Tested first because HealthOf dereferences the enemy.
    if (!entry.enemy) return true;
    const Stats::Health* health = HealthOf(entry);
    return health && health->IsDead();
  });
  // Contacts only arrive in physics steps, so nothing joins the list during this walk.
  for (Entry& entry : enemyToHitDictionary) {
    // A hit sets the timer to 0, so with a positive hitRate the walk ends at the next entry. The
    // surplus is not carried over: at 0.04 s a frame and a rate of 0.1, hits come every 0.12 s.
    if (timeToHitRate < hitRate) break;
    if (entry.hit) continue;
    if (auto* health = HealthOf(entry)) health->TakeDamage(mainPlayer.get(), double(damage));
    entry.hit = true;
    timeToHitRate = 0;
  }
  Drop([this](Entry& entry) { return !entry.enemy || !StillTouches(entry); });
}

template <typename Gone>
void ContinuousDamageEffect::Drop(Gone gone) {
  std::erase_if(enemyToHitDictionary, [&](Entry& entry) {
    if (!gone(entry)) return false;
    listed_.erase(entry.enemy.anchor());
    return true;
  });
}

Stats::Health* ContinuousDamageEffect::HealthOf(Entry& entry) { return entry.health.Get(*entry.enemy); }

// The enemy's body capsule decides whether it is still inside; one without a capsule is not.
bool ContinuousDamageEffect::StillTouches(Entry& entry) const {
  auto* capsule = entry.capsule.Get(*entry.enemy);
  return capsule && areaCollider && capsule->IsTouching(*areaCollider);
}

bool ContinuousDamageEffect::Contains(const engine::GameObject& enemy) const {
  return listed_.contains(enemy.anchor());
}

void ContinuousDamageEffect::AddEnemy(engine::Collider2D& other) {
  engine::GameObject& enemy = other.gameObject();
  // Enter and stay contacts both arrive here, so an enemy already listed must be turned away or it
  // would be hit twice a cycle.
  if (enemy.tag() != "Enemy" || Contains(enemy)) return;
  enemyToHitDictionary.push_back({&enemy, false, {}, {}});
  listed_.insert(enemy.anchor());
}

}  // namespace Kestrow
