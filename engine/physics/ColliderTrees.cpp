#include "engine/physics/ColliderTrees.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

bool Moves(const Rigidbody2D* rb) { return rb && rb->bodyType() != RigidbodyType2D::Static; }

// How far a proxy may stray before the tree places it again: this margin all round, and
// its last move this many times over ahead, up to a limit (a jump is no direction). Re-
// placing costs far more than the few extra candidates that the wider bounds bring, which
// the tight bounds turn away at once. The trigger contacts never read these wider boxes
// where both sides are swept, so only the queries and the few searches pay for them: in the
// heavy battle a margin of 0.4 re-places a third as many proxies as 0.1 did, and wider ones
// gain nothing more.
constexpr float kReachMargin = 0.4f;
constexpr float kReachAhead = 16.0f;
constexpr float kMaxAhead = 3.0f;

b2AABB ReachOf(const b2AABB& bounds, b2Vec2 move) {
  b2AABB r;
  r.lowerBound = bounds.lowerBound - b2Vec2(kReachMargin, kReachMargin);
  r.upperBound = bounds.upperBound + b2Vec2(kReachMargin, kReachMargin);
  b2Vec2 ahead = kReachAhead * move;
  ahead.x = std::clamp(ahead.x, -kMaxAhead, kMaxAhead);
  ahead.y = std::clamp(ahead.y, -kMaxAhead, kMaxAhead);
  (ahead.x < 0 ? r.lowerBound.x : r.upperBound.x) += ahead.x;
  (ahead.y < 0 ? r.lowerBound.y : r.upperBound.y) += ahead.y;
  return r;
}

// Whether a proxy's reach still fits it: the bounds inside, and the reach not much larger
// than a fresh one (a shot that stopped, a body that shrank).
bool ReachFits(const b2AABB& reach, const b2AABB& bounds) {
  if (!reach.Contains(bounds)) return false;
  constexpr float kSlackAround = 2 * kReachMargin + kMaxAhead;
  b2AABB widest;
  widest.lowerBound = bounds.lowerBound - b2Vec2(kSlackAround, kSlackAround);
  widest.upperBound = bounds.upperBound + b2Vec2(kSlackAround, kSlackAround);
  return widest.Contains(reach);
}

// Box2D's ComputeAABB of the shape, from the copy of its points. A box's comes from its turned
// middle and sides, equal up to a rounding error, far inside the slack of every bounds test
// (BoundsNear): the bounds only ever turn away pairs and candidates that cannot touch.
void ComputeBounds(ColliderProxy& p) {
  if (p.boxed) {
    const b2Vec2 middle = b2Mul(p.xf, p.middle);
    const b2Vec2 a = b2Mul(p.xf.q, p.halfSideA), b = b2Mul(p.xf.q, p.halfSideB);
    const b2Vec2 reach(std::fabs(a.x) + std::fabs(b.x) + p.radius, std::fabs(a.y) + std::fabs(b.y) + p.radius);
    p.bounds.lowerBound = middle - reach;
    p.bounds.upperBound = middle + reach;
    return;
  }
  if (p.cornerCount == 0) return p.Shape().ComputeAABB(&p.bounds, p.xf, 0);
  b2Vec2 lower = b2Mul(p.xf, p.corners[0]);
  b2Vec2 upper = lower;
  for (int i = 1; i < p.cornerCount; ++i) {
    b2Vec2 v = b2Mul(p.xf, p.corners[i]);
    lower = b2Min(lower, v);
    upper = b2Max(upper, v);
  }
  b2Vec2 r(p.radius, p.radius);
  p.bounds.lowerBound = lower - r;
  p.bounds.upperBound = upper + r;
}

// Most trigger pairs are walkers, their feet and the shots: circles and boxes that never turn,
// whose cores are measured as upright boxes (see UprightCoresOverlap); -1 also where either
// is not upright now.
int UprightOverlap(const ColliderProxy& a, const ColliderProxy& b) {
  if (!a.upright || !b.upright) return -1;
  // A box stays upright only while its pose is not turned; a circle's centre turns with it.
  auto turned = [](const ColliderProxy& p) {
    return p.cornerCount != 1 && (p.xf.q.s != 0 || std::fabs(p.xf.q.c) != 1);
  };
  if (turned(a) || turned(b)) return -1;
  return UprightCoresOverlap(b2Mul(a.xf, a.uprightMiddle), a.uprightHalf, a.radius, b2Mul(b.xf, b.uprightMiddle),
                             b.uprightHalf, b.radius);
}

void* UserData(int slot) { return reinterpret_cast<void*>(intptr_t(slot)); }
int SlotOf(const b2DynamicTree& tree, int32 proxyId) {
  return int(reinterpret_cast<intptr_t>(tree.GetUserData(proxyId)));
}

// b2DynamicTree::Query's callback: the slots of what it meets.
struct SlotCollector {
  const b2DynamicTree* tree;
  std::vector<int>* out;
  bool QueryCallback(int32 proxyId) {
    out->push_back(SlotOf(*tree, proxyId));
    return true;
  }
};

}  // namespace

ColliderTrees::ColliderTrees() = default;
ColliderTrees::~ColliderTrees() = default;

int ColliderTrees::BucketOf(int layer, bool trigger) {
  int l = layer >= 0 && layer < kMaxLayers ? layer : kMaxLayers;
  return 2 * l + (trigger ? 1 : 0);
}

bool ColliderTrees::Meet(const LayerMatrix& layers, int bucketA, int bucketB) {
  // The last pair of buckets holds layers outside the matrix, which meet everything.
  return layers.Interact(bucketA / 2 < kMaxLayers ? bucketA / 2 : -1, bucketB / 2 < kMaxLayers ? bucketB / 2 : -1);
}

void ColliderTrees::Add(int slot, const ColliderProxy& proxy, int layer) {
  if (size_t(slot) >= proxies_.size()) proxies_.resize(size_t(slot) + 1);
  ColliderProxy& p = proxies_[size_t(slot)];
  p = proxy;
  const b2Shape& s = p.Shape();
  p.radius = s.m_radius;
  p.upright = UprightCore(s, &p.uprightMiddle, &p.uprightHalf);
  p.core = BoxCore{};
  p.cored = s.GetType() == b2Shape::e_circle || BoxCoreOf(s, &p.core);
  if (s.GetType() == b2Shape::e_circle) p.core.middle = static_cast<const b2CircleShape&>(s).m_p;
  if (s.GetType() == b2Shape::e_circle) {
    p.corners[0] = static_cast<const b2CircleShape&>(s).m_p;
    p.cornerCount = 1;

  } else {
    const auto& polygon = static_cast<const b2PolygonShape&>(s);
    p.cornerCount = polygon.m_count <= 4 ? polygon.m_count : 0;
    for (int i = 0; i < p.cornerCount; ++i) p.corners[i] = polygon.m_vertices[i];
    if (p.cornerCount == 4) {
      const b2Vec2* v = p.corners;
      p.middle = 0.5f * (v[0] + v[2]);
      p.halfSideA = 0.5f * (v[1] - v[0]);
      p.halfSideB = 0.5f * (v[3] - v[0]);
      // Opposite corners halve each other only in a parallelogram (all of ours are boxes, up
      // to a rounding error; half the skew is how far the sides' bounds could be off).
      const b2Vec2 skew = (v[0] + v[2]) - (v[1] + v[3]);
      float extent = 1;
      for (int i = 0; i < 4; ++i) extent = std::max({extent, std::fabs(v[i].x), std::fabs(v[i].y)});
      p.boxed = std::fabs(skew.x) + std::fabs(skew.y) < 4e-6f * extent;
    }
  }
  if (p.host) p.xf = p.host->GetTransform();
  ComputeBounds(p);
  Insert(slot, BucketOf(layer, p.trigger));
}

void ColliderTrees::Remove(int slot) {
  if (!Has(slot)) return;
  Take(slot);
  proxies_[size_t(slot)] = ColliderProxy{};
}

void ColliderTrees::Insert(int slot, int bucket) {
  ColliderProxy& p = proxies_[size_t(slot)];
  std::unique_ptr<Tree>& t = trees_[size_t(bucket)];
  if (!t) t = std::make_unique<Tree>();
  p.bucket = bucket;
  p.reach = ReachOf(p.bounds, b2Vec2(0, 0));
  p.treeId = t->tree.CreateProxy(p.reach, UserData(slot));
  p.listIndex = int(t->slots.size());
  t->slots.push_back(slot);
}

void ColliderTrees::Take(int slot) {
  ColliderProxy& p = proxies_[size_t(slot)];
  Tree& t = *trees_[size_t(p.bucket)];
  t.tree.DestroyProxy(p.treeId);
  int last = t.slots.back();
  t.slots[size_t(p.listIndex)] = last;
  proxies_[size_t(last)].listIndex = p.listIndex;
  t.slots.pop_back();
  p.bucket = p.treeId = p.listIndex = -1;
}

void ColliderTrees::Refresh(int slot) {
  ColliderProxy& p = proxies_[size_t(slot)];
  b2Vec2 before = p.bounds.lowerBound;
  if (p.host) p.xf = p.host->GetTransform();
  ComputeBounds(p);
  if (ReachFits(p.reach, p.bounds)) return;
  // Stretched ahead along its last move, as Box2D does for the bodies it moves itself:
  // walkers and shots moved by code then stay inside for several frames.
  p.reach = ReachOf(p.bounds, p.bounds.lowerBound - before);
  trees_[size_t(p.bucket)]->tree.MoveProxy(p.treeId, p.reach, b2Vec2(0, 0));
}

void ColliderTrees::SetLayer(int slot, int layer) {
  ColliderProxy& p = proxies_[size_t(slot)];
  int bucket = BucketOf(layer, p.trigger);
  if (bucket == p.bucket) return;
  Take(slot);
  Insert(slot, bucket);
}

void ColliderTrees::Query(const b2AABB& bounds, uint32_t layerMask, std::vector<int>& slots) const {
  for (int b = 0; b < kBuckets; ++b) {
    const auto& t = trees_[size_t(b)];
    if (!t || t->slots.empty() || !InMask(b, layerMask)) continue;
    SlotCollector collector{&t->tree, &slots};
    t->tree.Query(&collector, bounds);
  }
}

bool ColliderTrees::Lopsided(int bucketA, int bucketB) const {
  const size_t na = trees_[size_t(bucketA)]->slots.size();
  const size_t nb = trees_[size_t(bucketB)]->slots.size();
  return std::min(na, nb) * kSweepRatio < std::max(na, nb);
}

void ColliderTrees::CollectTouching(const LayerMatrix& layers, TriggerContacts& out) {
  ++touchingCalls_;  // every list sorted and grid made before is stale now
  // Touching pairs between the proxies of every two trees that meet (the same tree: each
  // pair once). Which pairs of trees are found first does not matter: the contacts sort them.
  meetings_.clear();
  for (int a = 1; a < kBuckets; a += 2) {  // the trigger trees
    if (!trees_[size_t(a)] || trees_[size_t(a)]->slots.empty()) continue;
    for (int b = 0; b < kBuckets; ++b) {
      // Trigger against trigger once per pair of trees: from the lower one.
      if ((b & 1) && b < a) continue;
      if (!trees_[size_t(b)] || trees_[size_t(b)]->slots.empty() || !Meet(layers, a, b)) continue;
      meetings_.push_back({a, b});
    }
  }
  listed_.fill(false);
  for (const Meeting& m : meetings_)
    if (!Lopsided(m.a, m.b)) listed_[size_t(m.a)] = listed_[size_t(m.b)] = true;
  for (const Meeting& m : meetings_) {
    const int bigger = trees_[size_t(m.a)]->slots.size() > trees_[size_t(m.b)]->slots.size() ? m.a : m.b;
    if (Lopsided(m.a, m.b) && !listed_[size_t(bigger)]) SearchPairs(m.a, m.b, out);
    else if (trees_[size_t(bigger)]->slots.size() >= gridFrom_) GridPairs(m.a, m.b, out);
    else SweepPairs(m.a, m.b, out);
  }
}

void ColliderTrees::CollectTouchingOneByOne(const LayerMatrix& layers, TriggerContacts& out) const {
  for (size_t a = 0; a < proxies_.size(); ++a) {
    const ColliderProxy& pa = proxies_[a];
    if (!pa.collider || !pa.trigger) continue;
    for (size_t b = 0; b < proxies_.size(); ++b) {
      const ColliderProxy& pb = proxies_[b];
      // Two triggers once, from the lower slot.
      if (b == a || !pb.collider || (pb.trigger && b < a) || !Meet(layers, pa.bucket, pb.bucket)) continue;
      TestPair(int(a), int(b), out);
    }
  }
}

const ColliderTrees::SortedTree& ColliderTrees::SortedAlongX(int bucket) {
  SortedTree& sorted = sorted_[size_t(bucket)];
  if (sorted.sortedAt == touchingCalls_) return sorted;
  sorted.sortedAt = touchingCalls_;
  auto before = [](const Span& x, const Span& y) { return x.lowerX != y.lowerX ? x.lowerX < y.lowerX : x.slot < y.slot; };
  // The last step's order, for the proxies still in this tree: things move little in a step,
  // so it is nearly right and an insertion sort puts it right at about the cost of a pass.
  // The newcomers are sorted apart and merged in.
  if (marks_.size() < proxies_.size()) marks_.resize(proxies_.size(), 0);
  const uint64_t mark = touchingCalls_ * uint64_t(kBuckets) + uint64_t(bucket);
  size_t kept = 0;
  for (const Span& old : sorted.spans) {
    const ColliderProxy& p = proxies_[size_t(old.slot)];
    if (!p.collider || p.bucket != bucket || marks_[size_t(old.slot)] == mark) continue;
    marks_[size_t(old.slot)] = mark;
    sorted.spans[kept++] = {p.bounds.lowerBound.x, p.bounds.upperBound.x, old.slot, p.bounds.lowerBound.y,
                            p.bounds.upperBound.y};
  }
  sorted.spans.resize(kept);
  for (size_t i = 1; i < kept; ++i) {
    const Span moved = sorted.spans[i];
    size_t j = i;
    for (; j > 0 && before(moved, sorted.spans[j - 1]); --j) sorted.spans[j] = sorted.spans[j - 1];
    sorted.spans[j] = moved;
  }
  for (int slot : trees_[size_t(bucket)]->slots) {
    if (marks_[size_t(slot)] == mark) continue;
    const b2AABB& b = proxies_[size_t(slot)].bounds;
    sorted.spans.push_back({b.lowerBound.x, b.upperBound.x, slot, b.lowerBound.y, b.upperBound.y});
  }
  const auto middle = sorted.spans.begin() + long(kept);
  std::sort(middle, sorted.spans.end(), before);
  std::inplace_merge(sorted.spans.begin(), middle, sorted.spans.end(), before);
  sorted.reachX.resize(sorted.spans.size());
  float reach = -b2_maxFloat;
  for (size_t i = 0; i < sorted.spans.size(); ++i) sorted.reachX[i] = reach = std::max(reach, sorted.spans[i].upperX);
  return sorted;
}

void ColliderTrees::SweepPairs(int bucketA, int bucketB, TriggerContacts& out) {
  const SortedTree& sa = SortedAlongX(bucketA);
  const SortedTree& sb = SortedAlongX(bucketB);
  // Walk the smaller side and look each one up in the other's list.
  const bool walkA = sa.spans.size() <= sb.spans.size();
  const SortedTree& walked = walkA ? sa : sb;
  const SortedTree& searched = walkA ? sb : sa;
  // BoundsNear's slack, along x and y: exactly the pairs it lets through.
  constexpr float kSlack = kNearSlack;
  // Where the spans start to reach ours: every one before ends further left (the test below
  // would turn each of them away). The walked spans come in x order, so that place only ever
  // moves on.
  size_t from = 0;
  for (const Span& self : walked.spans) {
    while (from < searched.reachX.size() && searched.reachX[from] + kSlack < self.lowerX) ++from;
    for (auto it = searched.spans.begin() + long(from);
         it != searched.spans.end() && it->lowerX <= self.upperX + kSlack; ++it) {
      const int other = it->slot;
      // Within one tree every pair turns up from both sides: take it from the lower slot.
      if (bucketA == bucketB && other <= self.slot) continue;
      if (it->upperX + kSlack < self.lowerX) continue;
      if (it->lowerY > self.upperY + kSlack || self.lowerY > it->upperY + kSlack) continue;
      TestPair(self.slot, other, out);
    }
  }
}

namespace {

// A cell is about as big as the proxies of its grid: each proxy covers a few cells, and a
// cell holds about as many proxies as there are in a proxy's reach.
constexpr float kCellPerSize = 1.0f;
// However the proxies spread (one far away, a long thin wall), a grid has at most this many
// cells per proxy, and neither side more cells than a cell index holds.
constexpr size_t kCellsPerProxy = 4;
constexpr int kMaxCellsAlong = 65535;

}  // namespace

const ColliderTrees::CellGrid& ColliderTrees::GridOf(int bucket) {
  CellGrid& grid = grids_[size_t(bucket)];
  if (grid.builtAt == touchingCalls_) return grid;
  grid.builtAt = touchingCalls_;
  const std::vector<int>& slots = trees_[size_t(bucket)]->slots;
  // Where the proxies lie and how big they are.
  float lowX = b2_maxFloat, lowY = b2_maxFloat, highX = -b2_maxFloat, highY = -b2_maxFloat;
  double widths = 0, heights = 0;
  for (int slot : slots) {
    const b2AABB& b = proxies_[size_t(slot)].bounds;
    lowX = std::min(lowX, b.lowerBound.x);
    lowY = std::min(lowY, b.lowerBound.y);
    highX = std::max(highX, b.upperBound.x);
    highY = std::max(highY, b.upperBound.y);
    widths += double(b.upperBound.x - b.lowerBound.x);
    heights += double(b.upperBound.y - b.lowerBound.y);
  }
  const double n = double(slots.size());
  const double spanX = std::max(double(highX) - double(lowX), 1e-3);
  const double spanY = std::max(double(highY) - double(lowY), 1e-3);
  // Cells of about the proxies' mean size, fewer where that would make too many. NaN or
  // endless bounds make the grid a single cell: slow, but the same pairs.
  double cellX = std::max(kCellPerSize * widths / n, 1e-3);
  double cellY = std::max(kCellPerSize * heights / n, 1e-3);
  const double most = double(kCellsPerProxy) * n + 16;
  const double cells = (spanX / cellX) * (spanY / cellY);
  if (cells > most) {
    const double grow = std::sqrt(cells / most);
    cellX *= grow;
    cellY *= grow;
  }
  auto along = [](double span, double cell) {
    const double count = std::ceil(span / cell);
    return count >= 1 && count <= kMaxCellsAlong ? int(count) : count > kMaxCellsAlong ? kMaxCellsAlong : 1;
  };
  grid.columns = along(spanX, cellX);
  grid.rows = along(spanY, cellY);
  grid.originX = std::isfinite(lowX) ? lowX : 0;
  grid.originY = std::isfinite(lowY) ? lowY : 0;
  grid.perCellX = float(double(grid.columns) / spanX);
  grid.perCellY = float(double(grid.rows) / spanY);
  if (!std::isfinite(grid.perCellX) || !std::isfinite(grid.perCellY)) grid.perCellX = grid.perCellY = 0;
  grid.lastX = float(grid.columns - 1);
  grid.lastY = float(grid.rows - 1);

  // Counted into place: how many entries each cell gets, where each cell begins, then the
  // entries themselves.
  grid.starts.assign(size_t(grid.columns) * size_t(grid.rows) + 1, 0);
  grid.ranges.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const CellRange r = grid.RangeOf(proxies_[size_t(slots[i])].bounds);
    grid.ranges[i] = r;
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) ++grid.starts[size_t(y) * size_t(grid.columns) + size_t(x) + 1];
  }
  for (size_t c = 1; c < grid.starts.size(); ++c) grid.starts[c] += grid.starts[c - 1];
  grid.entries.resize(grid.starts.back());
  for (size_t i = 0; i < slots.size(); ++i) {
    const CellRange& r = grid.ranges[i];
    const GridEntry entry{proxies_[size_t(slots[i])].bounds, slots[i], uint16_t(r.x0), uint16_t(r.y0)};
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x)
        grid.entries[grid.starts[size_t(y) * size_t(grid.columns) + size_t(x)]++] = entry;
  }
  // Each start ran on to the next cell's: one back.
  for (size_t c = grid.starts.size() - 1; c > 0; --c) grid.starts[c] = grid.starts[c - 1];
  grid.starts[0] = 0;
  return grid;
}

void ColliderTrees::GridPairs(int bucketA, int bucketB, TriggerContacts& out) {
  const bool aBigger = trees_[size_t(bucketA)]->slots.size() > trees_[size_t(bucketB)]->slots.size();
  const CellGrid& grid = GridOf(aBigger ? bucketA : bucketB);
  const std::vector<int>& walked = trees_[size_t(aBigger ? bucketB : bucketA)]->slots;
  for (int self : walked) {
    const b2AABB& bounds = proxies_[size_t(self)].bounds;
    const CellRange r = grid.RangeOf(bounds);
    for (int y = r.y0; y <= r.y1; ++y) {
      const size_t row = size_t(y) * size_t(grid.columns);
      for (int x = r.x0; x <= r.x1; ++x) {
        const uint32_t end = grid.starts[row + size_t(x) + 1];
        for (uint32_t e = grid.starts[row + size_t(x)]; e < end; ++e) {
          const GridEntry& other = grid.entries[e];
          // A pair that shares several cells is taken in one of them: the lowest both cover.
          if (x != std::max(r.x0, int(other.cellX)) || y != std::max(r.y0, int(other.cellY))) continue;
          // Within one tree every pair turns up from both sides: take it from the lower slot.
          if (bucketA == bucketB && other.slot <= self) continue;
          if (!BoundsNear(bounds, other.bounds)) continue;
          TestPair(self, other.slot, out);
        }
      }
    }
  }
}

void ColliderTrees::SearchPairs(int bucketA, int bucketB, TriggerContacts& out) {
  Tree& ta = *trees_[size_t(bucketA)];
  Tree& tb = *trees_[size_t(bucketB)];
  // Walk the smaller side and look each one up in the other's tree.
  const bool walkA = ta.slots.size() <= tb.slots.size();
  const Tree& walked = walkA ? ta : tb;
  const Tree& searched = walkA ? tb : ta;
  for (size_t i = 0; i < walked.slots.size(); ++i) {
    const int self = walked.slots[i];
    found_.clear();
    SlotCollector collector{&searched.tree, &found_};
    searched.tree.Query(&collector, proxies_[size_t(self)].bounds);
    for (int other : found_) {
      // Within one tree every pair turns up from both sides: take it from the lower slot.
      if (bucketA == bucketB && other <= self) continue;
      TestPair(self, other, out);
    }
  }
}

void ColliderTrees::TestPair(int a, int b, TriggerContacts& out) const {
  const ColliderProxy& pa = proxies_[size_t(a)];
  const ColliderProxy& pb = proxies_[size_t(b)];
  // The colliders of one body never meet each other, and two still sides never touch.
  if (pa.body && pa.body == pb.body) return;
  if (!Moves(pa.body) && !Moves(pb.body)) return;
  if (!BoundsNear(pa.bounds, pb.bounds)) return;
  int sure = UprightOverlap(pa, pb);
  if (sure < 0 && pa.cored && pb.cored)
    sure = BoxCoresOverlap(pa.core.Moved(pa.xf), pa.radius, pb.core.Moved(pb.xf), pb.radius);
  if (sure >= 0) {
    if (sure == 1) out.Add({pa.id, a}, {pb.id, b});
    return;
  }
  // Box2D's sensor test, with its order of the shapes: a polygon before a circle.
  const ColliderProxy* first = &pa;
  const ColliderProxy* second = &pb;
  if (first->Shape().GetType() == b2Shape::e_circle && second->Shape().GetType() == b2Shape::e_polygon)
    std::swap(first, second);
  // b2TestOverlap is the distance with the shapes' own radii; ShapesOverlap measures the same
  // and spares the distance where the answer is plain.
  const b2Shape& sa = first->Shape();
  const b2Shape& sb = second->Shape();
  if (!ShapesOverlap(sa, sa.m_radius, first->Transform(), sb, sb.m_radius, second->Transform(), Likely::Overlap))
    return;
  out.Add({pa.id, a}, {pb.id, b});
}

}  // namespace engine
