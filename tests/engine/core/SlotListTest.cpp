#include "engine/core/SlotList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Member {
  int id;
  int slot = -1;
};
int& SlotOf(Member& m) { return m.slot; }

std::vector<int> Ids(const engine::SlotList<Member>& list) {
  std::vector<int> ids;
  for (const Member* m : list) ids.push_back(m->id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The member moved into a hole must still be found by its own slot afterwards: removing
// it next is where a stale slot would remove the wrong one or none.
TEST(SlotList, RemovingTheMemberMovedIntoAHoleStillWorks) {
  Member a{1}, b{2}, c{3}, d{4};
  engine::SlotList<Member> list;
  for (Member* m : {&a, &b, &c, &d}) list.Add(*m, SlotOf);
  list.Add(b, SlotOf);  // already in: no second entry
  EXPECT_EQ(list.size(), 4u);

  list.Remove(b, SlotOf);  // d moves into b's place
  EXPECT_EQ(b.slot, -1);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3, 4}));
  list.Remove(d, SlotOf);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
  list.Remove(d, SlotOf);  // not in any more: nothing happens
  list.Remove(b, SlotOf);
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
  list.Add(b, SlotOf);
  list.Remove(a, SlotOf);
  list.Remove(c, SlotOf);
  EXPECT_EQ(Ids(list), std::vector<int>{2});
  EXPECT_EQ(b.slot, 0);
}

}  // namespace
