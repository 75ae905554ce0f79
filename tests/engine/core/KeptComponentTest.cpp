#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/core/KeptComponent.h"

// The kept answer is always what GetComponent would answer now, through every change of the
// component list: a box added to an object that had none, the first box going away (the
// next one is found), the last box going away while another component is added in its place.
TEST(KeptComponent, AnswersAsGetComponentWouldNow) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("unit");
  engine::KeptComponent<engine::BoxCollider2D> kept;
  auto step = [&scene] { scene.Step(1.0f / 60); };
  EXPECT_EQ(kept.Get(o), nullptr);
  auto& circle = o.AddComponent<engine::CircleCollider2D>();
  EXPECT_EQ(kept.Get(o), nullptr) << "still none";
  auto& first = o.AddComponent<engine::BoxCollider2D>();
  EXPECT_EQ(kept.Get(o), &first) << "appended after a search that found none";
  auto& second = o.AddComponent<engine::BoxCollider2D>();
  EXPECT_EQ(kept.Get(o), &first);
  scene.Destroy(first);
  step();
  EXPECT_EQ(kept.Get(o), &second);
  scene.Destroy(second);
  step();
  EXPECT_EQ(kept.Get(o), nullptr);
  // One component goes and another comes between two asks: the same length as searched.
  scene.Destroy(circle);
  step();
  auto& third = o.AddComponent<engine::BoxCollider2D>();
  EXPECT_EQ(kept.Get(o), &third);
}
