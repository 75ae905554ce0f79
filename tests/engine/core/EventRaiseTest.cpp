// What a handler may do to its own event while it is being raised.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"

TEST(EventRaiseTest, NestedRaiseSeesTheListAsItStandsAndOuterRaiseKeepsItsOwn) {
  engine::Event e;
  std::vector<int> calls;
  engine::EventSubscription third = 0;
  int depth = 0;
  e.Subscribe([&] {
    calls.push_back(1);
    if (depth++ > 0) return;
    e.Unsubscribe(third);                         // the outer raise still runs it
    e.Subscribe([&] { calls.push_back(4); });     // the nested raise runs it
    e.Raise();
  });
  e.Subscribe([&] { calls.push_back(2); });
  third = e.Subscribe([&] { calls.push_back(3); });
  e.Raise();
  // Nested: 1, 2, 4; then the outer raise goes on with 2 and 3.
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 2, 4, 2, 3}));
  EXPECT_EQ(e.HandlerCount(), 3u);
  calls.clear();
  depth = 1;
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));
}

TEST(EventRaiseTest, AHandlerKeepsItsStateAcrossNestedRaises) {
  engine::Event e;
  int seen = -1;
  e.Subscribe([&e, &seen, count = 0]() mutable {
    seen = ++count;
    if (count == 1) e.Raise();
  });
  e.Raise();
  EXPECT_EQ(seen, 2);  // one handler object, called twice, not a copy of it
}

TEST(EventRaiseTest, ClearAndThrowInsideARaise) {
  engine::Event e;
  std::vector<int> calls;
  e.Subscribe([&] {
    calls.push_back(1);
    e.Clear();
    e.Subscribe([&] { calls.push_back(9); });  // joined after the clear: kept
  });
  e.Subscribe([&] { calls.push_back(2); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(e.HandlerCount(), 1u);

  engine::Event t;
  int after = 0;
  const engine::EventSubscription thrower = t.Subscribe([] { throw std::runtime_error("boom"); });
  t.Subscribe([&] { ++after; });
  EXPECT_THROW(t.Raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
  t.Unsubscribe(thrower);
  t.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(t.HandlerCount(), 1u);
}

TEST(EventRaiseTest, AnEventDestroyedByItsHandlerStopsTheRaise) {
  auto e = std::make_unique<engine::Event>();
  int later = 0;
  e->Subscribe([&] { e.reset(); });
  e->Subscribe([&] { ++later; });
  e->Raise();
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(later, 0);
}
