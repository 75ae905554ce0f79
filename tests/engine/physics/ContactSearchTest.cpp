// The trigger contacts are found by sorted sweeps and tree searches chosen by the sizes of the
// layers' trees, and sorted by packed keys. Whatever they choose, the callbacks must be the
// ones the plain search gives (every trigger tested against every collider, one by one): the
// same pairs, the same enter, stay and exit events, in the same order, step by step. Two
// scenes play one random script side by side, one of them searching one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/ColliderTrees.h"
#include "engine/physics/TriggerContacts.h"

namespace physicstest {
namespace {

using engine::RigidbodyType2D;

struct Twin {
  engine::Scene scene;
  engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();
  std::vector<std::string> journal;
  std::vector<engine::GameObject*> objects;
};

class ContactSearchTest : public ::testing::TestWithParam<int> {
 protected:
  Twin fast, plain;
  std::mt19937 rng{unsigned(GetParam())};
  int made = 0;

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  // Trees of very different sizes, so that every way of pairing two of them is taken: the big
  // ones swept, a few against a big one searched in its tree or looked up in its sorted list.
  int Layer() {
    float r = Uniform(0, 1);
    return r < 0.45f ? 0 : r < 0.7f ? 1 : r < 0.95f ? 2 : 3;
  }
  // On a grid of 1/20 now and then: edges that meet exactly, at the slack of the bounds tests.
  float Coordinate(float lo, float hi) {
    float v = Uniform(lo, hi);
    return Chance(0.5f) ? std::round(v * 20) / 20 : v;
  }

  void SetUp() override {
    for (Twin* t : {&fast, &plain}) {
      t->world.SetGravity({0, 0});
      // Layers 0-3, some pairs of them ignoring each other, as walkers and shots do.
      t->world.IgnoreLayerCollision(1, 1);
      t->world.IgnoreLayerCollision(1, 2);
      t->world.IgnoreLayerCollision(0, 2);
    }
    plain.world.SetOneByOneContactSearch(true);
  }

  // One object in both scenes, made by the same draws.
  void Spawn(int onLayer = -1) {
    const std::string name = "o" + std::to_string(made++);
    const int layer = onLayer >= 0 ? onLayer : Layer();
    const int body = Pick(4);  // none, static, kinematic, dynamic
    const int shape = Pick(3);
    // Mostly triggers, a few crowds' worth of big areas, some solids; layer 2 holds the
    // field's solid parts, which only the few triggers of layer 3 meet.
    const bool trigger = layer != 2 && Chance(0.85f);
    float size = Chance(0.15f) ? Uniform(2, 5) : Uniform(0.1f, 1.2f);
    float aspect = Uniform(0.3f, 2.0f);
    float turn = Chance(0.3f) ? Uniform(0, 180) : 0;
    if (Chance(0.3f)) {  // upright boxes on the grid: sides that meet up to a rounding error
      size = std::round(size * 10 + 1) / 10;
      aspect = 1;
      turn = 0;
    }
    const Vec2 at{Coordinate(-12, 12), Coordinate(-2, 2)};
    const Vec2 velocity{Uniform(-6, 6), Uniform(-1, 1)};
    const bool second = layer != 2 && Chance(0.3f);  // a feet box beside the body
    for (Twin* t : {&fast, &plain}) {
      engine::GameObject& o = t->scene.CreateObject(name);
      o.SetLayer(layer);
      o.transform().SetPosition(at);
      o.transform().SetRotation(turn);
      if (body > 0) {
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(body == 1 ? RigidbodyType2D::Static
                                 : body == 2 ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
        if (body == 2) rb.SetVelocity(velocity);
      }
      engine::Collider2D* c = nullptr;
      if (shape == 0) {
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize({size, size * aspect});
        c = &box;
      } else if (shape == 1) {
        auto& circle = o.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(size / 2);
        c = &circle;
      } else {
        auto& capsule = o.AddComponent<engine::CapsuleCollider2D>();
        capsule.SetSize({size, size * (1 + aspect)});
        c = &capsule;
      }
      c->SetIsTrigger(trigger);
      if (second) {
        auto& feet = o.AddComponent<engine::BoxCollider2D>();
        feet.SetSize({size, 0.2f});
        feet.SetOffset({0, -size / 2});
        feet.SetIsTrigger(true);
      }
      o.AddComponent<TriggerProbe>().journal = &t->journal;
      t->objects.push_back(&o);
    }
  }

  // What code does to the objects in one frame, the same in both scenes.
  void Meddle() {
    for (size_t i = 0; i < fast.objects.size(); ++i) {
      if (!fast.objects[i]) continue;
      const float roll = Uniform(0, 1);
      Vec2 step{Coordinate(-0.3f, 0.3f), Coordinate(-0.1f, 0.1f)};
      Vec2 jump{Coordinate(-12, 12), Coordinate(-2, 2)};
      int layer = Layer();
      for (Twin* t : {&fast, &plain}) {
        engine::GameObject& o = *t->objects[i];
        if (roll < 0.6f) {
          o.transform().SetPosition(o.transform().position() + step);  // a walker's stride
        } else if (roll < 0.63f) {
          o.transform().SetPosition(jump);
        } else if (roll < 0.65f) {
          auto* c = o.GetComponent<engine::Collider2D>();
          c->SetEnabled(!c->enabled());
        } else if (roll < 0.66f) {
          o.SetLayer(layer);
        } else if (roll < 0.68f) {
          t->scene.Destroy(o);
          t->objects[i] = nullptr;
        }
      }
    }
    if (Chance(0.5f)) Spawn();
  }
};

TEST_P(ContactSearchTest, TheFastSearchReportsWhatTheOneByOneSearchReports) {
  for (int i = 0; i < 60; ++i) Spawn(2);  // the field's solid parts
  for (int i = 0; i < 70; ++i) Spawn();
  size_t events = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Meddle();
    fast.journal.clear();
    plain.journal.clear();
    fast.scene.Step(engine::Time::kFixedDeltaTime);
    plain.scene.Step(engine::Time::kFixedDeltaTime);
    ASSERT_EQ(fast.journal, plain.journal) << "frame " << frame;
    ASSERT_EQ(fast.world.touchingTriggerCount(), plain.world.touchingTriggerCount()) << "frame " << frame;
    events += fast.journal.size();
  }
  // The script must keep contacts coming and going, or it compares nothing.
  EXPECT_GT(events, 1000u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ContactSearchTest, ::testing::Values(1, 2, 3, 4));

// Finish against the plain rule: a set of pairs per step, exits of what is gone, then enters of
// what is new, then stays, each in pair order; ids beyond 32 bits take the other sort, and
// ids far apart fill both halves of the packed keys.
TEST(TriggerContactsTest, ChangesFollowThePairOrderWhateverTheIds) {
  using engine::TriggerEvent;
  using engine::TriggerPair;
  using engine::TriggerSide;
  struct Ids {
    uint64_t base, apart;  // the ids of a case: base + apart * (0..39)
  };
  for (Ids ids : {Ids{1, 1}, Ids{0xfffffff0u, 1}, Ids{uint64_t(1) << 40, 1}, Ids{1, 3001}, Ids{7, 100000000}}) {
    std::mt19937 rng{unsigned(ids.base + ids.apart)};
    engine::TriggerContacts contacts;
    std::set<TriggerPair> before;
    for (int step = 0; step < 40; ++step) {
      std::set<TriggerPair> now;
      contacts.Begin();
      for (int k = 0; k < 60; ++k) {
        const int i = int(rng() % 40), j = int(rng() % 40);
        if (i == j) continue;
        const uint64_t x = ids.base + ids.apart * uint64_t(i), y = ids.base + ids.apart * uint64_t(j);
        TriggerSide sx{x, i}, sy{y, j};
        contacts.Add(sx, sy);  // either way round, some twice
        now.insert(x < y ? TriggerPair{sx, sy} : TriggerPair{sy, sx});
      }
      contacts.Finish();
      std::vector<engine::TriggerChange> expected;
      for (const TriggerPair& p : before)
        if (!now.count(p)) expected.push_back({TriggerEvent::Exit, p});
      for (const TriggerPair& p : now)
        if (!before.count(p)) expected.push_back({TriggerEvent::Enter, p});
      for (const TriggerPair& p : now)
        if (before.count(p)) expected.push_back({TriggerEvent::Stay, p});
      const auto& got = contacts.changes();
      ASSERT_EQ(got.size(), expected.size()) << "step " << step;
      for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].event, expected[i].event) << "step " << step << " change " << i;
        EXPECT_EQ(got[i].pair.a.id, expected[i].pair.a.id);
        EXPECT_EQ(got[i].pair.b.id, expected[i].pair.b.id);
        EXPECT_EQ(got[i].pair.a.slot, expected[i].pair.a.slot);
        EXPECT_EQ(got[i].pair.b.slot, expected[i].pair.b.slot);
      }
      before = now;
    }
  }
}

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

// A box's bounds come from its turned middle and sides rather than its four corners: they must
// be Box2D's bounds of the shape up to a rounding error, far inside the slack of BoundsNear.
TEST(ColliderBoundsTest, BoxesAndCapsulesAreBoundedAsBox2DBoundsThem) {
  std::mt19937 rng{7};
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  engine::ColliderTrees trees;
  for (int slot = 0; slot < 300; ++slot) {
    engine::ColliderProxy proxy;
    const engine::Vec2 offset{uniform(-3, 3), uniform(-3, 3)};
    const float turn = uniform(-3.2f, 3.2f);
    if (slot % 3 == 0) proxy.shape.SetBox(offset, {uniform(0.01f, 4), uniform(0.01f, 4)}, turn);
    else if (slot % 3 == 1) proxy.shape.SetCapsule(offset, uniform(0, 2), uniform(0.05f, 1), turn, slot % 2 == 0);
    else proxy.shape.SetCircle(offset, uniform(0.05f, 2));
    proxy.xf.Set(b2Vec2(uniform(-40, 40), uniform(-10, 10)), uniform(-3.2f, 3.2f));
    trees.Add(slot, proxy, 0);
    b2AABB expected;
    proxy.shape.shape->ComputeAABB(&expected, proxy.xf, 0);
    const b2AABB& got = trees[slot].bounds;
    for (float d : {got.lowerBound.x - expected.lowerBound.x, got.lowerBound.y - expected.lowerBound.y,
                    got.upperBound.x - expected.upperBound.x, got.upperBound.y - expected.upperBound.y})
      EXPECT_NEAR(d, 0, 2e-5f) << "slot " << slot;
  }
}

}  // namespace
}  // namespace physicstest
