/*
 * Counts effectTime down in Update and, while some is left, looks for objects of the tag that have
 * not been raised yet. Each raise is remembered in raised_ with the amount that took hold, so the
 * end can take back just that. ConfigEffect has to run before the first Update, since an
 * effectTime of 0 ends the effect there.
 */
#include "game/ContinuousDurabilityEffect.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "game/Stats/Health.h"

namespace Kestrow {

void ContinuousDurabilityEffect::DeclareFields(engine::Fields<ContinuousDurabilityEffect>& f) {
  f.Add("targetTag", &ContinuousDurabilityEffect::targetTag);
  f.Add("durability", &ContinuousDurabilityEffect::durability);
  f.Add("effectTime", &ContinuousDurabilityEffect::effectTime);
}

void ContinuousDurabilityEffect::ConfigEffect(std::string newTargetTag, std::function<void()> newFinished,
                                              float newDurability, float newEffectTime) {
  targetTag = std::move(newTargetTag);
  finished = std::move(newFinished);
  durability = newDurability;
  effectTime = newEffectTime;
}

void ContinuousDurabilityEffect::Update() {
  if (over_) return;
  if (effectTime > 0) {
    RaiseNewcomers();
    effectTime -= time().deltaTime;
    return;
  }
  // Set before anything else, so a further Update before the removal takes effect cannot lower or
  // report twice.
  over_ = true;
  LowerRaised();
  if (finished) finished();
  scene().Destroy(*this);
}

// Once per object: raising every frame would stack the bonus up to the ceiling while the
// lowering at the end happens only once.
void ContinuousDurabilityEffect::RaiseNewcomers() {
  if (targetTag.empty()) return;
  for (engine::GameObject* object : scene().FindGameObjectsWithTag(targetTag)) {
    auto* health = object->GetComponent<Stats::Health>();
    if (!health) continue;
    bool known = std::any_of(raised_.begin(), raised_.end(), [health](const Raised& r) { return r.health.get() == health; });
    if (known) continue;
    float before = health->durability;
    health->ChangeDurability(durability, true);
    // Stores the measured difference, not the request: if the ceiling lets 30 of 40 through, 30 is
    // recorded and later taken away.
    raised_.push_back({health, health->durability - before});
  }
}

void ContinuousDurabilityEffect::LowerRaised() {
  for (const Raised& r : raised_)
    if (Stats::Health* health = r.health.get()) health->ChangeDurability(r.amount, false);
  raised_.clear();
}

}  // namespace Kestrow
