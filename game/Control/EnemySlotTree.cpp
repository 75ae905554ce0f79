#include "game/Control/EnemySlotTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrow::Control {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// A float distance is the square root of a sum of two rounded squares of rounded differences:
// it is at least (1 - 2e-7) times the true distance, less 1e-22 where the squares underflow.
// The box bounds are made smaller by more than that.
constexpr double kRelativeSlack = 1e-6;
constexpr double kAbsoluteSlack = 1e-20;

// Subtrees of at most this many places are searched without bounds.
constexpr size_t kScanWidth = 8;
}  // namespace

void EnemySlotTree::Reset(size_t slots, float bound) {
  slots_ = slots;
  bound_ = bound;
  leaves_ = 1;
  while (leaves_ < slots) leaves_ *= 2;
  const Node empty{0, {0, 0}, {0, 0}, {{kInf, kInf, -kInf, -kInf}, {kInf, kInf, -kInf, -kInf}}};
  nodes_.assign(2 * leaves_, empty);
  upToBound_.assign(leaves_, 0);
  presentUpToBound_ = 0;
}

void EnemySlotTree::PutLeaf(size_t slot, const EnemySlot& s) {
  Node& n = nodes_[leaves_ + slot];
  const Box none{kInf, kInf, -kInf, -kInf};
  const float x = s.position.x, y = s.position.y;
  const bool live = s.present && !s.dead;
  const bool inReach = live && !(x > bound_);
  const bool near = live && x < bound_;
  const Box point = near && !std::isnan(y) ? Box{x, y, x, y} : none;
  n.live = live;
  n.reach[0] = inReach && !s.taken;
  n.reach[1] = inReach && s.taken;
  n.near[0] = near;
  n.near[1] = near && !s.taken;
  n.box[0] = point;
  n.box[1] = s.taken ? none : point;
  const uint8_t counted = s.present && x <= bound_;
  presentUpToBound_ += int(counted) - int(upToBound_[slot]);
  upToBound_[slot] = counted;
}

void EnemySlotTree::Merge(size_t node) {
  const Node& l = nodes_[2 * node];
  const Node& r = nodes_[2 * node + 1];
  Node& n = nodes_[node];
  n.live = l.live + r.live;
  for (int k = 0; k < 2; ++k) {
    n.reach[k] = l.reach[k] + r.reach[k];
    n.near[k] = l.near[k] + r.near[k];
    n.box[k] = {std::min(l.box[k].lowX, r.box[k].lowX), std::min(l.box[k].lowY, r.box[k].lowY),
                std::max(l.box[k].highX, r.box[k].highX), std::max(l.box[k].highY, r.box[k].highY)};
  }
}

// Level by level from the leaves up; nodes wholly past the last place stay empty.
void EnemySlotTree::MergeAll() {
  for (size_t first = leaves_ / 2, width = 2; first >= 1; first /= 2, width *= 2) {
    const size_t used = (slots_ + width - 1) / width;
    for (size_t node = first; node < first + used; ++node) Merge(node);
  }
}

void EnemySlotTree::Set(size_t slot, const EnemySlot& s) {
  if (slot >= slots_) return;
  PutLeaf(slot, s);
  for (size_t node = (leaves_ + slot) / 2; node >= 1; node /= 2) Merge(node);
}

int EnemySlotTree::SlotOfLivingRank(int rank) const {
  if (rank < 0 || rank >= nodes_[1].live) return -1;
  size_t node = 1;
  while (node < leaves_) {
    const int left = nodes_[2 * node].live;
    if (rank < left) {
      node = 2 * node;
    } else {
      rank -= left;
      node = 2 * node + 1;
    }
  }
  return int(node - leaves_);
}

int EnemySlotTree::Count(const Node& n, Kind kind) {
  switch (kind) {
    case Kind::ReachAny: return n.reach[0] + n.reach[1];
    case Kind::ReachUntaken: return n.reach[0];
    case Kind::ReachTaken: return n.reach[1];
    case Kind::NearAny: return n.near[0];
    case Kind::NearUntaken: return n.near[1];
  }
  return 0;
}

int EnemySlotTree::First(size_t from, size_t to, Kind kind) const {
  to = std::min(to, slots_);
  if (from >= to) return -1;
  return FirstBelow(1, 0, leaves_, from, to, kind);
}

int EnemySlotTree::FirstBelow(size_t node, size_t low, size_t high, size_t from, size_t to, Kind kind) const {
  if (high <= from || to <= low || Count(nodes_[node], kind) == 0) return -1;
  if (node >= leaves_) return int(node - leaves_);
  const size_t mid = (low + high) / 2;
  const int left = FirstBelow(2 * node, low, mid, from, to, kind);
  return left >= 0 ? left : FirstBelow(2 * node + 1, mid, high, from, to, kind);
}

// The branch and bound of FindNearest.
struct EnemySlotTree::Search {
  const EnemySlotTree& tree;
  size_t from, to;
  engine::Vec2 here;
  int box;
  bool prune;  // false when `here` is not a number: every distance is then NaN and none wins
  Nearest best;

  // A little less than the double distance from `here` to the box: below every float distance
  // from `here` to a point in it.
  double LowerBound(const Box& b) const {
    const double hx = here.x, hy = here.y;
    const double dx = std::max({double(b.lowX) - hx, hx - double(b.highX), 0.0});
    const double dy = std::max({double(b.lowY) - hy, hy - double(b.highY), 0.0});
    return std::sqrt(dx * dx + dy * dy) * (1 - kRelativeSlack) - kAbsoluteSlack;
  }
  bool CannotWin(double lowerBound) const { return prune && lowerBound >= double(best.distance); }

  void Consider(size_t slot) {
    const Box& b = tree.nodes_[tree.leaves_ + slot].box[box];
    if (b.empty()) return;
    const float d = engine::Vec2::Distance(here, {b.lowX, b.lowY});
    if (d < best.distance || (d == best.distance && best.slot >= 0 && int(slot) < best.slot)) best = {int(slot), d};
  }

  void Visit(size_t node, size_t low, size_t high) {
    if (high <= from || to <= low) return;
    const Box& b = tree.nodes_[node].box[box];
    if (b.empty()) return;
    // A few places are looked at one by one: cheaper than bounding each.
    if (high - low <= kScanWidth) {
      for (size_t slot = std::max(low, from), end = std::min(high, to); slot < end; ++slot) Consider(slot);
      return;
    }
    const size_t mid = (low + high) / 2;
    const Box& lb = tree.nodes_[2 * node].box[box];
    const Box& rb = tree.nodes_[2 * node + 1].box[box];
    const double lowLeft = lb.empty() ? kInf : LowerBound(lb);
    const double lowRight = rb.empty() ? kInf : LowerBound(rb);
    // The nearer side first: its best prunes more of the other. The order changes nothing
    // else, as a tie goes to the earlier place whichever side found it first.
    if (lowRight < lowLeft) {
      if (!rb.empty() && !CannotWin(lowRight)) Visit(2 * node + 1, mid, high);
      if (!lb.empty() && !CannotWin(lowLeft)) Visit(2 * node, low, mid);
    } else {
      if (!lb.empty() && !CannotWin(lowLeft)) Visit(2 * node, low, mid);
      if (!rb.empty() && !CannotWin(lowRight)) Visit(2 * node + 1, mid, high);
    }
  }
};

EnemySlotTree::Nearest EnemySlotTree::FindNearest(size_t from, size_t to, engine::Vec2 here, float below,
                                                  bool untakenOnly) const {
  to = std::min(to, slots_);
  // Nothing is below a bound that is not above 0 (distances never are) or not a number.
  if (from >= to || !(below > 0)) return {};
  Search search{*this, from, to, here, untakenOnly ? 1 : 0, !std::isnan(here.x) && !std::isnan(here.y), {-1, below}};
  search.Visit(1, 0, leaves_);
  return search.best;
}

}  // namespace Kestrow::Control
