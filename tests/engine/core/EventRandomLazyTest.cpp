/*
 * Checks three small core tools on their own: the order and ownership rules of Event handlers, the
 * bounds and repeatability of RandomSource, and the single initialisation of LazyValue. Only the
 * owned handler needs a Scene, because its lifetime follows a GameObject.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Event.h"
#include "engine/core/LazyValue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

TEST(EventTest, RaiseRunsOverASnapshotInSubscriptionOrder) {
  engine::Event e;
  std::vector<int> calls;
  // Captured by reference because the first handler is subscribed before this id exists; the
  // handler reads it only when the event is raised.
  engine::EventSubscription second = 0;
  e.Subscribe([&] {
    calls.push_back(1);
    e.Unsubscribe(second);               // removed, but still runs this time
    e.Subscribe([&] { calls.push_back(3); });  // added, runs from the next raise
  });
  second = e.Subscribe([&] { calls.push_back(2); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(EventTest, OwnedHandlerIsDroppedWithItsOwner) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("listener");
  engine::Event e;
  int calls = 0;
  e.Subscribe(o, [&] { ++calls; });
  e.Raise();
  scene.Destroy(o);
  scene.Step(0.02f);
  // The step has removed the owner, so this raise must leave calls at 1.
  e.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(RandomTest, WholeNumbersExcludeTheUpperBoundFloatsIncludeBoth) {
  engine::RandomSource r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // Whole-number arguments pick the overload that excludes the upper bound; the float call below
    // may return 3.0 itself.
    int v = r.Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
    float f = r.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4);
  // An empty or reversed range gives back the first argument.
  EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(RandomTest, SameSeedSameSequence) {
  engine::RandomSource a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(LazyValueTest, InitialisesOnceOnFirstReadAndWriteSkipsInitialiser) {
  int runs = 0;
  engine::LazyValue<double> lazy([&] { ++runs; return 10.0; });
  EXPECT_FALSE(lazy.initialized());
  EXPECT_EQ(lazy.value(), 10.0);
  EXPECT_EQ(lazy.value(), 10.0);
  EXPECT_EQ(runs, 1);

  engine::LazyValue<int> written([&] { ++runs; return 1; });
  written = 5;
  // A written value counts as initialised, so ForceInit has nothing to run and runs stays at 1
  // from the first object.
  written.ForceInit();
  EXPECT_EQ(written.value(), 5);
  EXPECT_EQ(runs, 1);
}
