#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Utils/KeptComponent.h"

// The kept answer is always what GetComponent would answer now: after the first of its kind
// goes away the next one is found, and one added to an object that had none is found too.
TEST(KeptComponent, AnswersAsGetComponentWouldNow) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("unit");
  engine::Handle<engine::BoxCollider2D> kept;
  EXPECT_EQ(Kestrow::Utils::KeptComponent(kept, o), nullptr);
  auto& first = o.AddComponent<engine::BoxCollider2D>();
  o.AddComponent<engine::CircleCollider2D>();
  auto& second = o.AddComponent<engine::BoxCollider2D>();
  EXPECT_EQ(Kestrow::Utils::KeptComponent(kept, o), &first);
  scene.Destroy(first);
  scene.Step(1.0f / 60);
  ASSERT_EQ(o.GetComponent<engine::BoxCollider2D>(), &second);
  EXPECT_EQ(Kestrow::Utils::KeptComponent(kept, o), &second);
}
