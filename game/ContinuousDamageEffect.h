#pragma once
// ContinuousDamageEffect: a standing damage area (a fixture's spore patch, a burning floor).
// It hurts the enemies standing in it one after another: one hit every `hitRate` seconds,
// each to the next enemy not yet hit in this cycle, with the main player as the instigator.
// Once every enemy in it has been hit the cycle starts over about 0.05 s later.
//
// A frame longer than `hitRate` + 0.05 s clears the cycle instead of hitting, so the area
// goes quiet on a very slow frame rate (below about 6.7 frames per second at the default
// 0.1 s). An enemy that walks out and back in joins again unhit and may be hit twice in one
// cycle.
//
// The area is created by the damage-area ability, which configures it through
// IContinuousDamageArea right after cloning it and destroys it when its time is up.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/KeptComponent.h"
#include "game/Ability/IContinuousDamageArea.h"

namespace engine {
class CapsuleCollider2D;
class Collider2D;
}  // namespace engine
namespace Kestrow::Stats {
class Health;
}

namespace Kestrow {

class ContinuousDamageEffect : public engine::Component, public Ability::IContinuousDamageArea {
 public:
  static constexpr float kCycleSlack = 0.05f;  // seconds past hitRate before a cycle restarts

  // ---- authored ----
  int64_t damage = 25;     // per hit; does not grow with level or wave
  float hitRate = 0.1f;    // seconds between two hits
  bool isAreaChangeable = false;  // the aimed radius resizes the area's circle

  // ---- found / run time ----
  struct Entry {
    engine::Handle<engine::GameObject> enemy;
    bool hit = false;  // already hit in this cycle
    // Its Health and body capsule (engine::KeptComponent): every listed enemy is asked about
    // both at every frame.
    engine::KeptComponent<Stats::Health> health;
    engine::KeptComponent<engine::CapsuleCollider2D> capsule;
  };
  std::vector<Entry> enemyToHitDictionary;  // in the order the enemies came in
  engine::Handle<engine::Collider2D> areaCollider;  // its circle, else its box
  engine::Handle<engine::GameObject> mainPlayer;    // tag "Player": the instigator
  float timeToHitRate = 0;

  static void DeclareFields(engine::Fields<ContinuousDamageEffect>& f);

  void Awake() override;
  void Start() override;
  void Update() override;
  // A contact that begins or goes on brings an enemy in (its first step counts too).
  void OnTriggerEnter2D(engine::Collider2D& other) override { AddEnemy(other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { AddEnemy(other); }

  void ConfigDamageArea(int64_t newDamage, float newHitRate, float areaRadius) override;

 private:
  void AddEnemy(engine::Collider2D& other);
  void FindAreaCollider();
  bool Contains(const engine::GameObject& enemy) const;
  bool StillTouches(Entry& entry) const;
  static Stats::Health* HealthOf(Entry& entry);
  // Leaves the list and the anchors together.
  template <typename Gone>
  void Drop(Gone gone);

  // The anchors of the listed enemies, for Contains: every enemy in the area asks at every step.
  std::unordered_set<const engine::ObjectAnchor*> listed_;
};

}  // namespace Kestrow
