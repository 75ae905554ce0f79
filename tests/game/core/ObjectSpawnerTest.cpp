/*
 * Runs ObjectSpawner in a small scene whose template is a sprite at (2, 3) on layer "Effect".
 * Spawner() puts the component on a carrier, Step() advances the scene and Clone() looks the copy
 * up by name. The spawner's fields have to be set before the first Step, because the copy appears
 * during it.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/ObjectSpawner.h"

using engine::GameObject;

namespace {

class ObjectSpawnerTest : public ::testing::Test {
 protected:
  ObjectSpawnerTest() {
    db.Attach(scene);
    effect.transform().SetPosition({2, 3});
    effect.AddComponent<engine::SpriteRenderer>().sortingLayer = "Effect";
  }
  Kestrow::Core::ObjectSpawner& Spawner() {
    auto& s = scene.CreateObject("carrier").AddComponent<Kestrow::Core::ObjectSpawner>();
    s.objectPrefab = &effect;
    return s;
  }
  GameObject* Clone() const { return scene.Find("smoke"); }
  void Step(int frames) {
    // 1/64 s is exact in binary, so 32 frames add up to 0.5 s with no rounding to blur the
    // lifetime check.
    for (int i = 0; i < frames; ++i) scene.Step(1.0f / 64);
  }

  // Declared before scene and effect: the template is created from db, and db is destroyed after
  // the scene that holds the clone.
  engine::AssetDatabase db;
  engine::Scene scene;
  GameObject& effect = db.CreateTemplate("effects/smoke");
};

}  // namespace

TEST_F(ObjectSpawnerTest, BringsItsTemplateAlongWhenItStarts) {
  Spawner();
  EXPECT_EQ(Clone(), nullptr) << "not before the carrier starts";
  Step(1);
  ASSERT_NE(Clone(), nullptr);
  EXPECT_EQ(Clone()->transform().position(), engine::Vec2(2, 3));
  EXPECT_EQ(Clone()->GetComponent<engine::SpriteRenderer>()->sortingLayer, "Effect");
  Step(64 * 10);
  EXPECT_NE(Clone(), nullptr) << "without a delay the clone stays";
}

TEST_F(ObjectSpawnerTest, GivesTheCloneALifetimeAndAnotherDrawingLayer) {
  auto& s = Spawner();
  s.destroyDelay = 0.5f;
  s.isLayerChanging = true;
  s.layerName = "Foreground";
  s.layerOrder = 7;
  Step(1);
  ASSERT_NE(Clone(), nullptr);
  auto* sprite = Clone()->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->sortingLayer, "Foreground");
  EXPECT_EQ(sprite->sortingOrder, 7);
  Step(31);  // half a second of the clone's life, counting the frame it came in
  EXPECT_NE(Clone(), nullptr);
  Step(1);
  EXPECT_EQ(Clone(), nullptr);
}
