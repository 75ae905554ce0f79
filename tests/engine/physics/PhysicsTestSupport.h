#pragma once
// A scene with a physics world stepped one fixed step (0.02 s) per frame, and a component
// that records the trigger callbacks its object receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

using engine::Vec2;

struct TriggerLog {
  std::string event;  // "enter", "stay", "exit"
  std::string other;  // name of the other collider's object
};

class TriggerProbe : public engine::Component {
 public:
  std::vector<TriggerLog> log;
  // Also written when set: outlives the probe when its object is destroyed.
  std::vector<std::string>* journal = nullptr;
  // Runs inside the callback, after it was logged.
  std::function<void(const std::string& event, engine::Collider2D& other)> action;

  void OnTriggerEnter2D(engine::Collider2D& other) override { Record("enter", other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Record("stay", other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Record("exit", other); }

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : log) n += e.event == event;
    return n;
  }

 private:
  void Record(const std::string& event, engine::Collider2D& other) {
    log.push_back({event, other.gameObject().name()});
    if (journal) journal->push_back(gameObject().name() + " " + event + " " + other.gameObject().name());
    if (action) action(event, other);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr float kStep = engine::Time::kFixedDeltaTime;

  engine::Scene scene;
  engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();

  void SetUp() override { world.SetGravity({0, 0}); }

  // One frame of exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) scene.Step(kStep);
  }

  // `position` is local to the parent, when there is one.
  engine::GameObject& Make(const std::string& name, Vec2 position, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    return o;
  }
  engine::BoxCollider2D& Box(engine::GameObject& o, Vec2 size, bool trigger = false, Vec2 offset = {}) {
    auto& c = o.AddComponent<engine::BoxCollider2D>();
    c.SetSize(size);
    c.SetOffset(offset);
    c.SetIsTrigger(trigger);
    return c;
  }
  engine::CircleCollider2D& Circle(engine::GameObject& o, float radius, bool trigger = false) {
    auto& c = o.AddComponent<engine::CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
  }
  engine::Rigidbody2D& Body(engine::GameObject& o, engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.SetBodyType(type);
    return rb;
  }

  static std::vector<engine::Collider2D*> Colliders(const std::vector<engine::ColliderHit>& hits) {
    std::vector<engine::Collider2D*> out;
    for (const auto& h : hits) out.push_back(h.collider);
    return out;
  }
};

}  // namespace physicstest
