/*
 * Checks how a hit shows on a unit's sprites and when the effect ends. A plain hit turns body
 * sprites into white silhouettes for about 0.15 s of game time, a coloured one tints them for the
 * duration given, and a unit without a body child keeps its default material. The stored setting
 * and one overload of TakeDamage can suppress the flash.
 */
#include <gtest/gtest.h>

#include "tests/game/stats/HealthFixture.h"

using namespace statstest;
using CT = Health::CharacterType;
using engine::Color;
using engine::SpriteMaterial;

namespace {

// Every sprite must match, the grandchild's included, so a flash that reaches only part of the
// body fails.
bool AllLook(const Unit& u, SpriteMaterial material, Color color) {
  for (auto* s : u.sprites)
    if (s->material != material || !(s->color == color)) return false;
  return true;
}

// Steps frames until the scene's game time reaches `time`.
void RunUntil(engine::Scene& scene, double time) {
  while (scene.time().time < time - 1e-9) scene.Step(kFrame);
}

TEST_F(HealthTest, AHitFlashesTheBodyAsWhiteSilhouettesForAMoment) {
  Unit u = MakeUnit(CT::ENEMY, true);
  const double hit = scene.time().time;
  u.health->TakeDamage(nullptr, 1);
  EXPECT_TRUE(AllLook(u, SpriteMaterial::Silhouette, Color::White()));

  scene.Step(kFrame);
  u.health->TakeDamage(nullptr, 1);  // during the flash: does not restart or extend it
  RunUntil(scene, hit + 0.13);
  EXPECT_TRUE(AllLook(u, SpriteMaterial::Silhouette, Color::White()));
  // Sprites change back only when a frame runs, so the end is checked with one frame of allowance
  // after 0.15 s.
  RunUntil(scene, hit + 0.15 + kFrame);
  EXPECT_TRUE(AllLook(u, SpriteMaterial::Default, Color::White()));
  EXPECT_FALSE(u.health->IsFlashRunning());
  // The second hit left the flash alone but still cost its point: 100 - 1 - 1 = 98.
  EXPECT_DOUBLE_EQ(u.health->GetHealthPoints(), 98.0);
}

TEST_F(HealthTest, ColouredHitsTintWithoutTheSilhouette) {
  const Color poison{0, 1, 0, 1};
  Unit enemy = MakeUnit(CT::ENEMY, true);
  Unit tower = MakeUnit(CT::TOWER, false);
  const double hit = scene.time().time;
  enemy.health->TakeDamage(nullptr, 1, poison, 0.5f);
  tower.health->TakeDamage(nullptr, 1, poison, 0.5f);
  EXPECT_TRUE(AllLook(enemy, SpriteMaterial::Default, poison));
  EXPECT_TRUE(AllLook(tower, SpriteMaterial::Default, poison));
  RunUntil(scene, hit + 0.5 + kFrame);
  EXPECT_TRUE(AllLook(enemy, SpriteMaterial::Default, Color::White()));
  EXPECT_TRUE(AllLook(tower, SpriteMaterial::Default, Color::White()));
}

TEST_F(HealthTest, TheUnitsOwnSpriteIsOnlyTinted) {
  Unit tower = MakeUnit(CT::TOWER, false);
  tower.health->TakeDamage(nullptr, 1);
  // A white tint on the default material looks the same as no flash, so only IsFlashRunning can
  // show that one is under way.
  EXPECT_TRUE(AllLook(tower, SpriteMaterial::Default, Color::White()));
  EXPECT_TRUE(tower.health->IsFlashRunning());
}

TEST_F(HealthTest, NoFlashWithoutColourEffectOrWhenTheSettingSaysFalse) {
  Unit poisoned = MakeUnit(CT::ENEMY, true);
  // The bool selects the overload that takes health without any colour effect.
  poisoned.health->TakeDamage(nullptr, 1, false);
  EXPECT_FALSE(poisoned.health->IsFlashRunning());
  EXPECT_DOUBLE_EQ(poisoned.health->GetHealthPoints(), 99.0);

  // Only the exact lower-case text "false" turns the effect off; "FALSE" and "no" still flash.
  struct Case { const char* stored; bool flashes; } cases[] = {{"false", false}, {"true", true}, {"FALSE", true},
                                                              {"no", true}};
  for (const Case& c : cases) {
    // Stored before the unit is made, so each unit wakes with the setting it is tested under.
    engine::DefaultKeyValueStore().SetString("isHitEffectAvailable", c.stored);
    Unit u = MakeUnit(CT::ENEMY, true);
    u.health->TakeDamage(nullptr, 1);
    EXPECT_EQ(u.health->IsFlashRunning(), c.flashes) << c.stored;
    u.health->TakeDamage(nullptr, 1, Color{1, 0, 0, 1}, 1);
    EXPECT_EQ(u.health->IsFlashRunning(), c.flashes) << c.stored;
  }
}

}  // namespace
