// Physics cost of one frame of a heavy battle: 500 enemies walking with a body, a feet
// box and a body capsule; 600 trigger projectiles flying through them; 50 launchers that
// each look for targets with a circle query every frame. One frame is Scene::Step(1/60 s),
// so about five frames in six run a 0.02 s physics step.
//
//   BM_PhysicsBattleFrame/0   everything moved by code each frame (how the game moves
//                             walkers and shots): every body is synced before the step;
//                             the shots fly through the crowd, ~1,300 trigger contacts live
//   BM_PhysicsBattleFrame/1   the same moved by velocities inside the physics step
//   BM_PhysicsBattleFrame/2   as /0 with the shots flying above the crowd: no contacts,
//                             what the bodies alone cost
//   BM_PhysicsQueriesOnly     the 50 queries alone, nothing moving: the cost of the query
//                             itself and of the sync check that precedes each one
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

constexpr int kEnemies = 500;
constexpr int kProjectiles = 600;
constexpr int kLaunchers = 50;
constexpr float kFieldWidth = 40;
constexpr int kEnemyLayer = 1, kProjectileLayer = 2;

// Walks left by code, like the game's enemies, and comes back in on the right.
class BenchWalker : public engine::Component {
 public:
  float speed = 1;
  void Update() override {
    engine::Transform& t = transform();
    Vec2 p = t.position();
    p.x -= speed * time().deltaTime;
    if (p.x < 0) p.x += kFieldWidth;
    t.SetPosition(p);
  }
};

// Flies right by code and counts the enemies it meets.
class BenchShot : public engine::Component {
 public:
  float speed = 8;
  int hits = 0;
  void Update() override {
    engine::Transform& t = transform();
    Vec2 p = t.position();
    p.x += speed * time().deltaTime;
    if (p.x > kFieldWidth) p.x -= kFieldWidth;
    t.SetPosition(p);
  }
  void OnTriggerEnter2D(engine::Collider2D&) override { ++hits; }
};

// Velocity-driven counterparts: they only wrap around at the edges.
class BenchWrap : public engine::Component {
 public:
  void Update() override {
    engine::Transform& t = transform();
    Vec2 p = t.position();
    if (p.x < 0) t.SetPosition({p.x + kFieldWidth, p.y});
    if (p.x > kFieldWidth) t.SetPosition({p.x - kFieldWidth, p.y});
  }
};

class BenchLauncher : public engine::Component {
 public:
  Vec2 point;
  size_t* found = nullptr;
  std::vector<engine::ColliderHit> hits;  // kept between frames: no allocation once warm
  void Update() override {
    scene().System<engine::PhysicsWorld>().OverlapCircle(point, 2.5f, hits, 1u << kEnemyLayer);
    *found += hits.size();
  }
};

struct Battle {
  engine::Scene scene;
  size_t found = 0;

  explicit Battle(bool byVelocity, float shotHeight = 0) {
    auto& world = scene.System<engine::PhysicsWorld>();
    world.SetGravity({0, 0});
    world.IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    world.IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
    for (int i = 0; i < kEnemies; ++i) {
      auto& enemy = scene.CreateObject("enemy");
      enemy.SetLayer(kEnemyLayer);
      enemy.transform().SetPosition({kFieldWidth * float(i) / kEnemies, -3 + float(i % 7)});
      auto& rb = enemy.AddComponent<engine::Rigidbody2D>();
      rb.SetGravityScale(0);
      rb.SetFreezeRotation(true);
      auto& feet = enemy.AddComponent<engine::BoxCollider2D>();
      feet.SetSize({0.6f, 0.2f});
      feet.SetOffset({0, -0.55f});
      auto& body = scene.CreateObject("body", &enemy);
      body.SetLayer(kEnemyLayer);
      body.transform().SetLocalPosition({0, 0.1f});
      body.AddComponent<engine::CapsuleCollider2D>().SetSize({0.6f, 1.1f});
      if (byVelocity) {
        rb.SetVelocity({-(0.5f + 0.001f * float(i)), 0});
        enemy.AddComponent<BenchWrap>();
      } else {
        enemy.AddComponent<BenchWalker>().speed = 0.5f + 0.001f * float(i);
      }
    }
    for (int i = 0; i < kProjectiles; ++i) {
      auto& shot = scene.CreateObject("shot");
      shot.SetLayer(kProjectileLayer);
      shot.transform().SetPosition({kFieldWidth * float(i) / kProjectiles, shotHeight - 3 + 0.01f * float(i % 600)});
      auto& rb = shot.AddComponent<engine::Rigidbody2D>();
      rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
      auto& c = shot.AddComponent<engine::CircleCollider2D>();
      c.SetRadius(0.1f);
      c.SetIsTrigger(true);
      if (byVelocity) {
        rb.SetVelocity({8, 0});
        shot.AddComponent<BenchWrap>();
      } else {
        shot.AddComponent<BenchShot>();
      }
    }
    for (int i = 0; i < kLaunchers; ++i) {
      auto& launcher = scene.CreateObject("launcher");
      auto& l = launcher.AddComponent<BenchLauncher>();
      l.point = {kFieldWidth * (float(i) + 0.5f) / kLaunchers, float(i % 5) - 2};
      l.found = &found;
    }
    for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60);  // warm up: contacts and vectors settle
  }
};

void BM_PhysicsBattleFrame(benchmark::State& state) {
  Battle battle(state.range(0) == 1, state.range(0) == 2 ? 8.0f : 0.0f);
  auto& world = battle.scene.System<engine::PhysicsWorld>();
  uint64_t steps0 = uint64_t(battle.scene.time().fixedTime / engine::Time::kFixedDeltaTime + 0.5);
  battle.found = 0;
  size_t touching = 0;
  for (auto _ : state) {
    battle.scene.Step(1.0f / 60);
    touching += world.touchingTriggerCount();
  }
  uint64_t steps = uint64_t(battle.scene.time().fixedTime / engine::Time::kFixedDeltaTime + 0.5) - steps0;
  double frames = double(state.iterations());
  state.counters["steps/frame"] = double(steps) / frames;
  state.counters["triggers touching"] = double(touching) / frames;
  state.counters["hits/query"] = double(battle.found) / (frames * kLaunchers);
  state.counters["bodies"] = double(world.bodyCount());
  state.counters["colliders"] = double(world.colliderCount());
}
BENCHMARK(BM_PhysicsBattleFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_PhysicsQueriesOnly(benchmark::State& state) {
  Battle battle(true);
  auto& world = battle.scene.System<engine::PhysicsWorld>();
  std::vector<engine::ColliderHit> hits;
  size_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLaunchers; ++i) {
      world.OverlapCircle({kFieldWidth * (float(i) + 0.5f) / kLaunchers, float(i % 5) - 2}, 2.5f, hits,
                          1u << kEnemyLayer);
      found += hits.size();
    }
  }
  state.counters["hits/query"] = double(found) / (double(state.iterations()) * kLaunchers);
  state.counters["per query"] = benchmark::Counter(double(state.iterations()) * kLaunchers,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsQueriesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
