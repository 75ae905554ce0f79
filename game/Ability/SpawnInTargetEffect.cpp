/*
 * Puts a visual on the living targets of a use, in one pass or one per second. StartEffect first
 * settles effectTime, which both spawn methods read to time the visual's end. The single pass
 * picks SpawnFollowing or SpawnObjectOnTarget for a target; the paced routine uses only the
 * latter.
 */
#include "game/Ability/SpawnInTargetEffect.h"

#include "engine/core/Scene.h"
#include "game/Ability/AbilityStats.h"
#include "game/Control/DestroyAfterEffect.h"
#include "game/Stats/Health.h"

namespace Kestrow::Ability {

namespace {

bool IsLiveTarget(const engine::GameObject* target) {
  if (!target || target->destroyPending()) return false;
  const auto* health = target->GetComponent<Stats::Health>();
  // A target without a Health does not count as live and gets no visual.
  return health && !health->IsDead();
}

}  // namespace

void SpawnInTargetEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  effectTime = isConstantDelayTime ? destroyDelay : CurrentEffectTimeOf(data->GetUser());

  if (hasMultipleVFX) {
    std::vector<engine::Handle<engine::GameObject>> targets;
    data->targets.ForEach([&](engine::GameObject& target) {
      targets.emplace_back(target);
      return true;
    });
    data->StartCoroutine(SpawnMultipleVFX(std::move(targets)));
    // Reported at once, while the routine may run on: five live targets keep it going for about 5
    // s.
    if (finished) finished();
    return;
  }

  if (prefabToSpawn) {
    data->targets.ForEach([&](engine::GameObject& target) {
      if (!IsLiveTarget(&target)) return true;
      // A riding visual is a child of its target, so this search finds one with a
      // DestroyAfterEffect from an earlier cast.
      if (target.GetComponentInChildren<Control::DestroyAfterEffect>()) return true;  // already shows one
      if (isFollowingTarget) SpawnFollowing(target);
      else SpawnObjectOnTarget(target);
      return true;
    });
  }
  if (finished) finished();
}

void SpawnInTargetEffect::SpawnFollowing(engine::GameObject& target) {
  engine::Scene& scene = target.scene();
  engine::GameObject& visual =
      scene.Instantiate(*prefabToSpawn, target.transform().position() + transformTolerance, 0, &target);
  // effectTime takes hold only through this component; a template without it gets no timed end
  // here.
  if (auto* lifetime = visual.GetComponent<Control::DestroyAfterEffect>()) lifetime->SetLifetime(effectTime);
}

void SpawnInTargetEffect::SpawnObjectOnTarget(engine::GameObject& target) {
  // Needed for the paced routine, which starts without testing the template.
  if (!prefabToSpawn) return;
  engine::Scene& scene = target.scene();
  targetPoint = target.transform().position();
  engine::GameObject& visual = scene.Instantiate(*prefabToSpawn, targetPoint + transformTolerance);
  // The scene does the removal, so the template needs no DestroyAfterEffect here.
  scene.Destroy(visual, effectTime);
}

engine::Routine SpawnInTargetEffect::SpawnMultipleVFX(std::vector<engine::Handle<engine::GameObject>> targets) {
  for (const auto& handle : targets) {
    engine::GameObject* target = handle.get();
    if (!IsLiveTarget(target)) continue;  // removed or fallen since the walk began: no visual, no wait
    SpawnObjectOnTarget(*target);
    co_await engine::WaitSeconds(1);
  }
}

}  // namespace Kestrow::Ability
