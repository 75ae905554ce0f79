/*
 * Steps a scene by hand and compares the callbacks that Recorder components write to the Journal
 * with the exact order expected. Awake and OnEnable run as soon as an object is active, Start and
 * Update wait for a frame, and destruction waits for the end of one. The later tests cover
 * searches by tag and type and transforms through a parent. The Journal is shared between tests,
 * so the fixture clears it before each one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Handle;
using engine::Scene;
using testsupport::Journal;
using testsupport::Recorder;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Scene scene;
};

using Calls = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  GameObject& o = scene.CreateObject("a");
  Recorder& r = o.AddComponent<Recorder>();
  EXPECT_EQ(Journal(), (Calls{"r.Awake", "r.OnEnable"}));
  r.label = "configured";  // configured after creation, before Start
  scene.Step(kFrame);
  scene.Step(kFrame);
  EXPECT_EQ(Journal(), (Calls{"r.Awake", "r.OnEnable", "configured.Start", "configured.Update", "configured.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject& o = scene.CreateObject("a");
  o.SetActive(false);
  o.AddComponent<Recorder>();
  scene.Step(kFrame);
  EXPECT_TRUE(Journal().empty());
  o.SetActive(true);
  scene.Step(kFrame);
  o.SetActive(false);
  o.SetActive(true);
  scene.Step(kFrame);
  // Awake and Start appear once: the second activation brings only OnEnable and then the next
  // Update.
  EXPECT_EQ(Journal(), (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable", "r.OnEnable", "r.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartUntilEnabled) {
  GameObject& o = scene.CreateObject("a");
  o.SetActive(false);
  Recorder& r = o.AddComponent<Recorder>();
  // Disabled before the object first becomes active, so waking it gives Awake alone; OnEnable and
  // Start are held back until the component is enabled.
  r.SetEnabled(false);
  o.SetActive(true);
  scene.Step(kFrame);
  EXPECT_EQ(Journal(), (Calls{"r.Awake"}));
  r.SetEnabled(true);
  scene.Step(kFrame);
  EXPECT_EQ(Journal(), (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEndAndHandlesReadEmpty) {
  GameObject& o = scene.CreateObject("a");
  GameObject& child = scene.CreateObject("child", &o);
  Recorder& r = child.AddComponent<Recorder>();
  // Only the parent is destroyed below, yet the handles to the child and to the child's component
  // must read empty too.
  Handle<GameObject> ho(o), hc(child);
  Handle<Recorder> hr(r);
  scene.Step(kFrame);
  // Drops the entries of the first frame, leaving only those of the frame in which the object
  // goes.
  Journal().clear();

  scene.Destroy(o);
  EXPECT_TRUE(ho) << "still there until the frame ends";
  scene.Step(kFrame);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  // The object still gets its Update in the frame that removes it, then OnDisable before
  // OnDestroy.
  EXPECT_EQ(Journal(), (Calls{"r.Update", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  GameObject& o = scene.CreateObject("a");
  Handle<GameObject> h(o);
  scene.Destroy(o, 0.5f);
  scene.time().timeScale = 0;
  for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  EXPECT_TRUE(h) << "paused time does not run the delay";
  scene.time().timeScale = 1;
  // 29 frames are about 0.483 s, just short of the 0.5 s delay. Thirty frames land on 0.5 s, where
  // float rounding could fall on either side, so two more steps are taken before the handle is
  // expected to be empty.
  for (int i = 0; i < 29; ++i) scene.Step(kFrame);
  EXPECT_TRUE(h);
  scene.Step(kFrame);
  scene.Step(kFrame);
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, CallbacksOnlyForOverridingTypes) {
  // A component with no Update is never listed; one with Update is called once a frame.
  struct Quiet : engine::Component {};
  GameObject& o = scene.CreateObject("a");
  o.AddComponent<Quiet>();
  Recorder& r = o.AddComponent<Recorder>();
  for (int i = 0; i < 3; ++i) scene.Step(kFrame);
  EXPECT_EQ(r.updates, 3);
  EXPECT_EQ(engine::ComponentTypeOf<Quiet>().callbacks, 0u);
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  struct Thrower : engine::Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject& o = scene.CreateObject("a");
  o.AddComponent<Thrower>();
  Recorder& r = o.AddComponent<Recorder>();
  engine::LogCapture cap;
  scene.Step(kFrame);
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "boom"));
  // The exception from Thrower stays with that component: the Recorder on the same object still
  // got its Update.
  EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, FindWithTagSeesActiveObjectsInCreationOrder) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  GameObject& c = scene.CreateObject("c");
  // The tags are set in the order c, a, b, so a result of a and then c shows that creation order
  // counts, not tagging order. b is left out because it is inactive.
  c.SetTag("Enemy");
  a.SetTag("Enemy");
  b.SetTag("Enemy");
  b.SetActive(false);
  auto found = scene.FindGameObjectsWithTag("Enemy");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], &a);
  EXPECT_EQ(found[1], &c);
  EXPECT_EQ(scene.FindWithTag("Enemy"), &a);
  EXPECT_EQ(scene.FindWithTag("Tower"), nullptr);
}

TEST_F(LifecycleTest, FindObjectsOfTypeHonoursInactive) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  a.AddComponent<Recorder>();
  b.AddComponent<Recorder>();
  b.SetActive(false);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
  // Passing true includes components on inactive objects.
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, WorldTransformThroughParents) {
  GameObject& parent = scene.CreateObject("p");
  parent.transform().SetLocalPosition({2, 0});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale({2, 2});
  GameObject& child = scene.CreateObject("c", &parent);
  child.transform().SetLocalPosition({1, 0});
  engine::Vec2 p = child.transform().position();
  // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
  // parent's (2, 0), giving (2, 2).
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // Sets a world position, so the parent's transform is undone to find the local one: (-2, 0) from
  // the parent, turned back to (0, 2), divided by the scale to (0, 1).
  child.transform().SetPosition({0, 0});
  EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 0, 1e-5);
  // Detaching keeps the world placement: the local position changes from (0, 1) to (0, 0), and the
  // 90 degrees that came from the parent remain as the child's own rotation.
  child.SetParent(nullptr);
  EXPECT_NEAR(child.transform().localPosition().x, 0, 1e-5);
  EXPECT_FLOAT_EQ(child.transform().rotation(), 90);
}
