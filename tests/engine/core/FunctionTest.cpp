// engine::Function: copies call their own target, a moved-from one is empty, and a target
// held on the heap is released exactly once whatever happens to its holders.
#include "engine/core/Function.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Function;

TEST(Function, SmallTargetsCopyAndMoveAsValues) {
  int calls = 0;
  Function<int(int)> add = [&calls, base = 40](int x) {
    ++calls;
    return base + x;
  };
  Function<int(int)> copy = add;
  EXPECT_EQ(copy(2), 42);
  Function<int(int)> moved = std::move(add);
  EXPECT_FALSE(add);  // NOLINT(bugprone-use-after-move): the moved-from state is what is tested
  EXPECT_EQ(moved(1), 41);
  EXPECT_EQ(calls, 2);
  moved = nullptr;
  EXPECT_FALSE(moved);
  EXPECT_TRUE(copy);
}

TEST(Function, LargeTargetsAreCopiedDeeplyAndReleasedOnce) {
  auto owned = std::make_shared<int>(7);
  const std::string tag = "a tag long enough to live on the heap";
  {
    Function<std::string(int)> describe = [owned, tag, seen = 0](int x) mutable {
      seen += x;
      return tag + " " + std::to_string(*owned + seen);
    };
    Function<std::string(int)> copy = describe;
    EXPECT_EQ(owned.use_count(), 3);
    // Each holder has its own target: the copy's state moves on by itself.
    EXPECT_EQ(describe(1), tag + " 8");
    EXPECT_EQ(copy(10), tag + " 17");
    EXPECT_EQ(describe(1), tag + " 9");

    Function<std::string(int)> moved = std::move(copy);
    EXPECT_EQ(owned.use_count(), 3) << "a move hands the target over without copying it";
    describe = moved;  // the old target goes, a copy of moved's comes
    EXPECT_EQ(owned.use_count(), 3);
    describe = Function<std::string(int)>([](int) { return std::string("small"); });
    EXPECT_EQ(owned.use_count(), 2);
    EXPECT_EQ(describe(0), "small");
  }
  EXPECT_EQ(owned.use_count(), 1) << "every copy released its target";
}

TEST(Function, AVoidFunctionTakesATargetThatReturnsAValue) {
  int n = 0;
  Function<void()> f = [&n] { return ++n; };
  f();
  f();
  EXPECT_EQ(n, 2);
}

}  // namespace
