// The area hazards: the standing damage area, the poison cloud and the timed durability bonus,
// on the small combat field with enemies that stand still.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/ContinuousDamageEffect.h"
#include "game/ContinuousDurabilityEffect.h"
#include "game/PosionAreaEffect.h"
#include "game/combat/CombatWorld.h"

namespace {

using combattest::CombatWorld;
using combattest::kFrame;
using combattest::kGroundY;
using engine::GameObject;
using engine::Vec2;
using Kestrow::Stats::Health;

struct Hazards : ::testing::Test {
  CombatWorld w;
  GameObject& player = MakePlayer();

  GameObject& MakePlayer() {
    GameObject& p = w.scene.CreateObject("Player");
    p.SetTag("Player");
    return p;
  }
  // An enemy of 1000 health that stands where it is put (its feet at `at`).
  GameObject& Standing(Vec2 at) {
    combattest::EnemySetup setup;
    setup.speed = 0;
    setup.health = 1000;
    return w.MakeEnemy(at, setup).gameObject();
  }
  static double Lost(GameObject& enemy) { return 1000 - enemy.GetComponent<Health>()->GetHealthPoints(); }
  // A trigger circle of `radius` at `at` on the ability objects' layer, carrying T.
  template <typename T>
  T& Area(Vec2 at, float radius) {
    GameObject& o = w.scene.CreateObject("area");
    o.SetTag("AbilityObject");
    o.SetLayer(engine::LayerFromName("AbilityObject"));
    o.transform().SetPosition(at);
    auto& circle = o.AddComponent<engine::CircleCollider2D>();
    circle.SetIsTrigger(true);
    circle.SetRadius(radius);
    return o.AddComponent<T>();
  }
};

// ---- the damage area --------------------------------------------------------------------------

TEST_F(Hazards, TheDamageAreaHitsOneEnemyPerIntervalTakingThemInTurn) {
  std::vector<GameObject*> enemies = {&Standing({-0.5f, kGroundY}), &Standing({0, kGroundY}),
                                      &Standing({0.5f, kGroundY})};
  GameObject& outside = Standing({4, kGroundY});
  auto& area = Area<Kestrow::ContinuousDamageEffect>({0, kGroundY}, 1.5f);
  static_cast<Kestrow::Ability::IContinuousDamageArea&>(area).ConfigDamageArea(10, 0.25f, 3);
  EXPECT_FLOAT_EQ(area.GetComponent<engine::CircleCollider2D>()->radius(), 1.5f) << "the radius is fixed";

  // Who is hit, frame by frame, over 2 s.
  struct Hit {
    int who;
    int frame;
  };
  std::vector<Hit> hits;
  std::vector<double> before(3, 0);
  for (int frame = 0; frame < 128; ++frame) {
    w.Step();
    int hitNow = 0;
    for (int i = 0; i < 3; ++i) {
      double lost = Lost(*enemies[size_t(i)]);
      if (lost != before[size_t(i)]) {
        EXPECT_DOUBLE_EQ(lost - before[size_t(i)], 10) << "enemy " << i;
        hits.push_back({i, frame});
        ++hitNow;
      }
      before[size_t(i)] = lost;
    }
    EXPECT_LE(hitNow, 1) << "frame " << frame;
  }
  ASSERT_GE(hits.size(), 6u);
  for (size_t k = 0; k < hits.size(); ++k) EXPECT_EQ(hits[k].who, int(k % 3)) << "hit " << k << " in turn";
  // 0.25 s (16 frames) between hits of a cycle; the next cycle starts once 0.3 s have passed
  // since the last hit, on the frame after (21 frames).
  for (size_t k = 1; k < hits.size(); ++k)
    EXPECT_EQ(hits[k].frame - hits[k - 1].frame, k % 3 == 0 ? 21 : 16) << "hit " << k;
  EXPECT_DOUBLE_EQ(Lost(outside), 0);
}

TEST_F(Hazards, TheDamageAreaSkipsTheDeadAndTakesBackAnEnemyThatReturns) {
  GameObject& first = Standing({-0.3f, kGroundY});
  GameObject& second = Standing({0.3f, kGroundY});
  auto& area = Area<Kestrow::ContinuousDamageEffect>({0, kGroundY}, 1.5f);
  area.isAreaChangeable = true;
  area.ConfigDamageArea(10, 0.25f, 1.0f);
  EXPECT_FLOAT_EQ(area.GetComponent<engine::CircleCollider2D>()->radius(), 1.0f) << "the aimed radius";
  ASSERT_TRUE([&] {
    for (int i = 0; i < 64; ++i, w.Step())
      if (Lost(first) > 0) return true;
    return false;
  }());
  // The first walks out and straight back in: it joins again unhit and is hit before the
  // cycle comes round.
  first.transform().SetPosition({6, kGroundY});
  w.Step(2);
  first.transform().SetPosition({-0.3f, kGroundY});
  w.StepSeconds(0.5);
  EXPECT_DOUBLE_EQ(Lost(second), 10);
  EXPECT_DOUBLE_EQ(Lost(first), 20) << "hit twice in one cycle";

  second.GetComponent<Health>()->TakeDamage(nullptr, 1e9);
  const double firstBefore = Lost(first);
  w.StepSeconds(1);
  EXPECT_GT(Lost(first), firstBefore) << "the dead one is dropped, the hits go on";
}

TEST_F(Hazards, TheDamageAreaNeverHitsOnFramesLongerThanItsIntervalAndSlack) {
  GameObject& enemy = Standing({0, kGroundY});
  auto& area = Area<Kestrow::ContinuousDamageEffect>({0, kGroundY}, 1.5f);
  area.ConfigDamageArea(10, 0.25f, 0);
  for (int i = 0; i < 20; ++i) w.scene.Step(0.32f);  // 0.32 s > 0.25 + 0.05
  EXPECT_DOUBLE_EQ(Lost(enemy), 0);
  w.StepSeconds(0.5);
  EXPECT_GT(Lost(enemy), 0) << "back to short frames, it hits again";
}

// ---- the poison cloud -------------------------------------------------------------------------

// Four passes 0.5 s apart (at 0, 0.5, 1 and 1.5 s), catching for the first second.
TEST_F(Hazards, TheCloudHurtsWhomItCaughtInItsWindowPassByPassAndThenOnlyGoes) {
  GameObject& early = Standing({0, kGroundY});
  GameObject& late = Standing({6, kGroundY});
  GameObject& tooLate = Standing({8, kGroundY});
  tooLate.AddComponent<engine::SpriteRenderer>();
  early.AddComponent<engine::SpriteRenderer>();
  auto& cloud = Area<Kestrow::PosionAreaEffect>({0, kGroundY}, 1.5f);
  cloud.ConfigPoisonArea(10, 4, 0.5f, 1.0f, nullptr);
  engine::Handle<GameObject> cloudObject = &cloud.gameObject();

  w.StepSeconds(0.25);
  EXPECT_EQ(early.GetComponent<engine::SpriteRenderer>()->color, (engine::Color{0, 1, 0, 1})) << "caught: green";
  late.transform().SetPosition({0.5f, kGroundY});  // walks in at 0.25 s, within the window
  w.StepSeconds(0.5);
  early.transform().SetPosition({9, kGroundY});  // caught enemies are hurt wherever they go
  w.StepSeconds(0.5);
  tooLate.transform().SetPosition({-0.5f, kGroundY});  // at 1.25 s: the window has closed
  w.StepSeconds(0.5);
  EXPECT_DOUBLE_EQ(Lost(early), 40) << "in from the start: all four passes, the last two from afar";
  EXPECT_DOUBLE_EQ(Lost(late), 30) << "the passes at 0.5, 1 and 1.5 s";
  EXPECT_DOUBLE_EQ(Lost(tooLate), 0);
  EXPECT_EQ(tooLate.GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());

  // The passes end at 2 s; the cloud goes on the next frame without a fifth pass.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 64; ++i, w.Step())
      if (!cloudObject) return true;
    return false;
  }());
  EXPECT_GE(w.Now(), 2.0);
  w.StepSeconds(1);
  EXPECT_DOUBLE_EQ(Lost(early), 40) << "no extra pass once over";
  EXPECT_DOUBLE_EQ(Lost(late), 30);
}

// The cloud keeps what it looked up about each caught enemy beside it: when one falls and
// leaves the list, the others must still be tinted through their own sprites.
TEST_F(Hazards, TheCloudTintsEachCaughtEnemyAfterOneOfThemFalls) {
  std::vector<GameObject*> caught = {&Standing({-0.5f, kGroundY}), &Standing({0, kGroundY}), &Standing({0.5f, kGroundY})};
  for (GameObject* e : caught) e->AddComponent<engine::SpriteRenderer>();
  auto& cloud = Area<Kestrow::PosionAreaEffect>({0, kGroundY}, 1.5f);
  cloud.ConfigPoisonArea(10, 4, 0.5f, 0.2f, nullptr);
  w.StepSeconds(0.25);  // caught, and the window has closed
  ASSERT_EQ(cloud.enemyToHitDictionary.size(), 3u);
  caught[0]->GetComponent<Health>()->MakeCharacterDead();
  w.Step();
  ASSERT_EQ(cloud.enemyToHitDictionary.size(), 2u);
  for (GameObject* e : caught) e->GetComponent<engine::SpriteRenderer>()->color = engine::Color::White();
  w.Step();
  EXPECT_EQ(caught[0]->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White()) << "no longer caught";
  for (GameObject* e : {caught[1], caught[2]})
    EXPECT_EQ(e->GetComponent<engine::SpriteRenderer>()->color, (engine::Color{0, 1, 0, 1})) << e->name();
}

// ---- the durability bonus ---------------------------------------------------------------------

TEST_F(Hazards, TheDurabilityBonusIsGivenOnceAndTakenBackExactly) {
  // Summons are units of the summons' tag; this field's enemies serve.
  auto summon = [&](float x) -> Health& {
    GameObject& o = Standing({x, kGroundY});
    o.SetTag("Summon");
    w.Step();
    return *o.GetComponent<Health>();
  };
  Health& plain = summon(0);
  Health& tough = summon(1);
  tough.durability = 90;  // only 10 fit under the ceiling of 100
  GameObject& holder = w.scene.CreateObject("bonus");
  auto& bonus = holder.AddComponent<Kestrow::ContinuousDurabilityEffect>();
  int finished = 0;
  bonus.ConfigEffect("Summon", [&finished] { ++finished; }, 20, 1.0f);

  w.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(plain.durability, 20) << "raised once, not every frame";
  EXPECT_FLOAT_EQ(tough.durability, 100);
  Health& newcomer = summon(2);
  w.Step();
  EXPECT_FLOAT_EQ(newcomer.durability, 20) << "a summon that comes during the bonus gets it too";
  plain.ChangeDurability(5, true);  // another effect's share stays

  w.StepSeconds(1);
  EXPECT_FLOAT_EQ(plain.durability, 5);
  EXPECT_FLOAT_EQ(tough.durability, 90) << "loses the 10 it got";
  EXPECT_FLOAT_EQ(newcomer.durability, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(holder.GetComponent<Kestrow::ContinuousDurabilityEffect>(), nullptr) << "it removed itself";
}

}  // namespace
