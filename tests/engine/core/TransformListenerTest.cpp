// Listeners of a transform: told of each of its own changes (and of nothing else), several
// at once, free to stop from within their call, and let go when the transform goes first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/TransformListener.h"

namespace {

struct Counter : engine::TransformListener {
  int calls = 0;
  bool stopInCall = false;
  void TransformChanged(engine::Transform&) override {
    ++calls;
    if (stopInCall) Stop();
  }
};

TEST(TransformListener, HearsEveryOwnChangeButNotAParentsMove) {
  engine::Scene scene;
  engine::GameObject& parent = scene.CreateObject("parent");
  engine::GameObject& child = scene.CreateObject("child", &parent);
  Counter heard;
  heard.Listen(child.transform());
  child.transform().SetPosition({1, 2});
  child.transform().SetLocalRotation(30);
  child.transform().SetLocalScale({2, 2});
  EXPECT_EQ(heard.calls, 3);
  parent.transform().SetPosition({5, 5});  // the child's world position moved, unreported
  EXPECT_EQ(heard.calls, 3);
  child.SetParent(nullptr);
  EXPECT_GT(heard.calls, 3) << "re-parenting is a change";
}

TEST(TransformListener, SeveralListenOneStopsInItsCallTheOthersStillHear) {
  engine::Scene scene;
  engine::Transform& t = scene.CreateObject("o").transform();
  Counter first, second, third;
  first.Listen(t);
  second.Listen(t);
  third.Listen(t);
  second.stopInCall = true;
  t.SetPosition({1, 0});
  t.SetPosition({2, 0});
  EXPECT_EQ(first.calls, 2);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(third.calls, 2);
  EXPECT_EQ(second.listened(), nullptr);
  // Listening elsewhere leaves the first transform.
  engine::Transform& other = scene.CreateObject("other").transform();
  first.Listen(other);
  t.SetPosition({3, 0});
  other.SetPosition({3, 0});
  EXPECT_EQ(first.calls, 3);
  EXPECT_EQ(third.calls, 3);
}

TEST(TransformListener, AListenerOutlivingItsTransformIsLetGo) {
  auto listener = std::make_unique<Counter>();
  {
    engine::Scene scene;
    listener->Listen(scene.CreateObject("o").transform());
    ASSERT_NE(listener->listened(), nullptr);
  }
  EXPECT_EQ(listener->listened(), nullptr);
  listener.reset();  // stopping again touches nothing
}

}  // namespace
