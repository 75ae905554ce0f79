// Status icons over a unit, self-removing effects and the drawing-order trick for fresh shots.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Control/DestroyAfterEffect.h"
#include "game/Control/EffectSymbolController.h"
#include "game/Control/LayerController.h"

namespace {

// Drives short-lived visual state with a hand-stepped clock and reads the result from the sprites
// and objects themselves. Each test looks on both sides of a deadline, so a timer that ends much
// too early or too late shows up. A frame of 1/64 s is exact in binary, so the stepped time adds
// up without rounding error.
constexpr float kFrame = 1.0f / 64.0f;

void StepSeconds(engine::Scene& scene, double seconds) {
  // Rounds to whole frames: 0.6 s is 38.4 frames and becomes 38 steps, or 0.594 s.
  for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) scene.Step(kFrame);
}

TEST(EffectSymbolController, FourIconsAtMostAndASlotFreesWhenItsTimeIsUp) {
  engine::Scene scene;
  engine::GameObject& unit = scene.CreateObject("unit");
  auto& symbols = unit.AddComponent<Kestrow::Control::EffectSymbolController>();
  std::vector<engine::SpriteRenderer*> icons;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& icon = scene.CreateObject("icon", &unit);
    icons.push_back(&icon.AddComponent<engine::SpriteRenderer>());
    icon.SetActive(false);
  }
  symbols.firstEffect = icons[0];
  symbols.secondEffect = icons[1];
  symbols.thirdEffect = icons[2];
  symbols.fourthEffect = icons[3];

  symbols.AddEffect("", 1);  // no icon: nothing
  EXPECT_FALSE(icons[0]->gameObject().activeSelf());
  symbols.AddEffect("slow", 0.5f);
  symbols.AddEffect("poison", 2);
  symbols.AddEffect("freeze", 2);
  symbols.AddEffect("strength", 2);
  symbols.AddEffect("fifth", 2);
  for (engine::SpriteRenderer* icon : icons) EXPECT_TRUE(icon->gameObject().activeSelf());
  EXPECT_EQ(icons[0]->sprite, "slow");
  EXPECT_EQ(icons[3]->sprite, "strength") << "the fifth is dropped";
  // Only the 0.5 s icon has run out by now; the other three last 2 s, so the next effect can land
  // only in the first slot.
  StepSeconds(scene, 0.6);
  EXPECT_FALSE(icons[0]->gameObject().activeSelf());
  symbols.AddEffect("again", 1);
  EXPECT_EQ(icons[0]->sprite, "again");
  EXPECT_TRUE(icons[0]->gameObject().activeSelf());
}

TEST(DestroyAfterEffect, ATemplatesConstantLifetimeWinsOverTheOneWrittenByItsCreator) {
  engine::Scene scene;
  engine::GameObject& visual = scene.CreateObject("visual");
  auto& lifetime = visual.AddComponent<Kestrow::Control::DestroyAfterEffect>();
  lifetime.useConstantTime = true;
  lifetime.constantLifetime = 1;
  lifetime.lifetime = 3;  // what a projectile writes right after creating its impact visual
  engine::GameObject& bare = scene.CreateObject("bare");
  bare.AddComponent<Kestrow::Control::DestroyAfterEffect>();
  // Both objects are destroyed during the test: a handle then tests false where a reference would
  // dangle.
  engine::Handle<engine::GameObject> v = &visual, b = &bare;
  scene.Step(kFrame);
  EXPECT_FALSE(b) << "no lifetime at all: gone on its first frame";
  // These 58 steps and the one before make 0.92 s, short of 1 s. The next 13 reach 1.125 s, past
  // the constant lifetime but well short of 3 s.
  StepSeconds(scene, 0.9);
  EXPECT_TRUE(v);
  StepSeconds(scene, 0.2);
  EXPECT_FALSE(v);
}

TEST(LayerController, AFreshShotIsDrawnBehindTheUnitsForAMoment) {
  engine::Scene scene;
  engine::GameObject& shot = scene.CreateObject("shot");
  auto& sprite = shot.AddComponent<engine::SpriteRenderer>();
  shot.AddComponent<Kestrow::Control::LayerController>().layerTime = 0.25f;
  scene.Step(kFrame);
  EXPECT_EQ(sprite.sortingLayer, "Enemy");
  EXPECT_EQ(sprite.sortingOrder, -1);
  // Twenty steps in all make 0.3125 s, just past the 0.25 s layerTime.
  StepSeconds(scene, 0.3);
  EXPECT_EQ(sprite.sortingLayer, "Projectile");
  EXPECT_EQ(sprite.sortingOrder, 0);
}

}  // namespace
