#pragma once
// PosionAreaEffect: a poison cloud left where an ability aimed. For its first `vfxDuration`
// seconds it catches every enemy that stands in it; caught enemies are tinted green and take
// `damage` in `damageLoopCount` passes, `hitRate` seconds apart, each hit a one-second green
// flash. Enemies that walk in after the catching time are spared, but those caught keep
// taking the passes wherever they go. After the last pass the cloud removes itself.
//
// The cloud deals its damage in the name of `user`; with none (ConfigPoisonArea never
// called) the hits have no instigator and so never strike critically.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/KeptComponent.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
namespace Kestrow::Stats {
class Health;
}

namespace Kestrow {

class PosionAreaEffect : public engine::Component {
 public:
  static constexpr float kFlashSeconds = 1;  // the green flash of each hit

  // ---- authored ----
  float damageLoopCount = 4;  // passes
  int64_t damage = 25;        // per enemy and pass; does not grow with level or wave
  float hitRate = 0.5f;       // seconds between passes
  float vfxDuration = 1.5f;   // seconds the cloud catches new enemies (counts down)

  // ---- run time ----
  engine::Handle<engine::GameObject> user;  // the instigator, or none
  std::vector<engine::Handle<engine::GameObject>> enemyToHitDictionary;  // the caught, in order
  bool isCatchingOver = false;
  bool isEffectOver = false;
  engine::RoutineHandle damageCoroutine;

  static void DeclareFields(engine::Fields<PosionAreaEffect>& f);

  void ConfigPoisonArea(int64_t newDamage, float newDamageLoopCount, float newHitRate, float newVfxDuration,
                        engine::GameObject* newUser);

  void Update() override;
  // A contact that begins or goes on brings an enemy in (its first step counts too).
  void OnTriggerEnter2D(engine::Collider2D& other) override { AddEnemy(other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { AddEnemy(other); }

 private:
  void AddEnemy(engine::Collider2D& other);
  engine::Routine DamageEnemies();
  bool Contains(const engine::GameObject& enemy) const;

  // The anchors of the caught, for Contains: every enemy in the cloud asks at every step.
  std::unordered_set<const engine::ObjectAnchor*> caught_;
  // Beside each caught enemy, in the same order: its first sprite and its Health, asked for
  // at every frame (engine::KeptComponent).
  struct Parts {
    engine::KeptComponent<engine::SpriteRenderer> sprite;
    engine::KeptComponent<Stats::Health> health;
  };
  std::vector<Parts> parts_;
};

}  // namespace Kestrow
