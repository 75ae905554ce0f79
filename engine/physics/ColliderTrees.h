#pragma once
// Internal to engine/physics: where every built collider is found. Each collider has a
// proxy here, in a Box2D dynamic tree of its layer (one tree for the triggers and one for
// the solid colliders of each layer), with its shape and the Box2D body whose pose it
// takes. Box2D's world carries only the solid colliders it simulates; the trigger contacts
// and every query are answered here.
//
// Why not Box2D's own broadphase: it keeps all fixtures in one tree and, whenever a proxy
// moves, pairs it with everything it overlaps before asking whether the pair may meet at
// all. In a battle the walkers crowd each other and the shots fly in swarms, and nearly all
// of those pairs are of layers that ignore each other: tens of thousands each step, found
// and refused again in the next. With a tree per layer a collider looks only into the
// layers it meets, and a query only into the layers it asks for.
//
// Slots are the world's collider slots. A proxy's bounds follow its pose only through
// Refresh, which the world calls wherever it moves a body or a static collider.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/ColliderHit.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/TriggerContacts.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// What queries and contact tests read comes first: most candidates are turned away by
// their bounds alone.
struct ColliderProxy {
  b2AABB bounds{};  // tight, at the last refresh
  // The pose the shape stands in, copied from the host at every refresh (queries then
  // never reach into Box2D's bodies); for a collider without a body, set by the world.
  b2Transform xf{b2Vec2(0, 0), b2Rot(0)};
  Collider2D* collider = nullptr;      // null: a free slot
  const Rigidbody2D* body = nullptr;   // the attached body; null for a static collider
  const b2Body* host = nullptr;        // whose pose it takes; null: a pose of its own
  uint64_t id = 0;                     // the registration id
  uint64_t order = 0;                  // the query order
  float outline = 0;                   // OutlineRadius of the shape
  ColliderKind kind = ColliderKind::Box;
  bool trigger = false;
  // Maintained by ColliderTrees.
  int bucket = -1;  // tree index: 2 * layer + trigger; the last pair holds invalid layers
  int treeId = -1;
  int listIndex = -1;
  b2AABB reach{};   // what the tree holds it in: the bounds, a margin, and ahead along its move
  // The shape's points again, next to the pose, for the bounds at every move: a circle's
  // centre or a polygon's corners (all of ours have four), and the radius around them.
  b2Vec2 corners[4] = {};
  int cornerCount = 0;  // 0: more than four, Box2D computes the bounds
  float radius = 0;
  // A box's (and a capsule core's) corners are its middle and two half sides, either way
  // round: its bounds then take two turned sides instead of four turned corners.
  bool boxed = false;
  b2Vec2 middle{0, 0}, halfSideA{0, 0}, halfSideB{0, 0};
  ColliderShape shape;  // in the host's space (or the pose's)

  const b2Shape& Shape() const { return *shape.shape; }
  const b2Transform& Transform() const { return xf; }
};

// Whether two tight bounds overlap or lie closer than any shape that b2TestOverlap or the
// exact query tests call touching (they allow about 1e-6): a cheap test before those.
inline bool BoundsNear(const b2AABB& a, const b2AABB& b) {
  constexpr float kSlack = 1e-4f;
  return a.lowerBound.x <= b.upperBound.x + kSlack && b.lowerBound.x <= a.upperBound.x + kSlack &&
         a.lowerBound.y <= b.upperBound.y + kSlack && b.lowerBound.y <= a.upperBound.y + kSlack;
}

class ColliderTrees {
 public:
  ColliderTrees();
  ~ColliderTrees();
  ColliderTrees(const ColliderTrees&) = delete;
  ColliderTrees& operator=(const ColliderTrees&) = delete;

  // Takes `proxy` into `slot` (free until now) and places it in the tree of `layer`.
  void Add(int slot, const ColliderProxy& proxy, int layer);
  void Remove(int slot);
  bool Has(int slot) const { return slot >= 0 && size_t(slot) < proxies_.size() && proxies_[size_t(slot)].collider; }
  ColliderProxy& operator[](int slot) { return proxies_[size_t(slot)]; }
  const ColliderProxy& operator[](int slot) const { return proxies_[size_t(slot)]; }

  // Its host moved, or its own pose (xf) was set: pose, bounds and tree follow.
  void Refresh(int slot);
  void SetLayer(int slot, int layer);

  // Every proxy of the layers in `layerMask` whose tree bounds overlap `bounds`, in no
  // particular order: a superset of those whose own bounds do (see BoundsNear). A layer
  // outside 0..31 counts as layer 0 of the mask, as everywhere in queries.
  void Query(const b2AABB& bounds, uint32_t layerMask, std::vector<int>& slots) const;
  // Box2D's ray cast over the trees of the layers in `layerMask`. `cast(input, slot)`
  // returns the fraction to clip the ray to, as b2RayCastCallback does; the ray stays
  // clipped from one tree to the next.
  template <typename F>
  void RayCast(const b2RayCastInput& input, uint32_t layerMask, F& cast) const;

  // Every pair touching now (Box2D's sensor test, skins included) in which one side is a
  // trigger, the two layers meet, the colliders are not of one body and at least one of
  // them moves (has a dynamic or kinematic body).
  void CollectTouching(const LayerMatrix& layers, TriggerContacts& out);
  // The same pairs by testing every trigger against every collider, one by one: the slow,
  // plain search the tests hold the fast one to.
  void CollectTouchingOneByOne(const LayerMatrix& layers, TriggerContacts& out) const;

 private:
  static constexpr int kBuckets = 2 * (kMaxLayers + 1);
  struct Tree {
    b2DynamicTree tree;
    std::vector<int> slots;  // its proxies, to walk a layer without the tree
  };
  static int BucketOf(int layer, bool trigger);
  static bool InMask(int bucket, uint32_t layerMask) {
    int layer = bucket / 2;
    return ((layer < kMaxLayers ? layerMask >> layer : layerMask) & 1u) != 0;
  }
  static bool Meet(const LayerMatrix& layers, int bucketA, int bucketB);
  void Insert(int slot, int bucket);
  void Take(int slot);
  void TestPair(int a, int b, TriggerContacts& out) const;

  // The contacts of one step pair every proxy of a tree with those of another whose tight
  // bounds come near. The trees hold the proxies in wider boxes (so that moving ones are not
  // placed again at every step), and a search per proxy there visits dozens of boxes to turn
  // most of them away; the bounds sorted along x once per step answer the same question with
  // a few comparisons. A tree's list, by the lower x of its proxies' bounds:
  struct Span {
    float lowerX, upperX;
    int slot;
    float lowerY, upperY;  // the rest of the bounds, so a sweep never reads the proxy it turns away
  };
  struct SortedTree {
    std::vector<Span> spans;
    // By place in spans: the furthest upper x of that span and every one before it. What lies
    // before the first place that reaches a span's lower x cannot come near it, however wide
    // one boss among the walkers is.
    std::vector<float> reachX;
    uint64_t sortedAt = 0;   // the CollectTouching call it was sorted for
  };
  const SortedTree& SortedAlongX(int bucket);
  // The same pairs by a search of the bigger tree per proxy of the smaller one, where one
  // side has more than kSweepRatio times the proxies of the other and the bigger side's list
  // is not sorted for another pair of this step anyway (the field's static parts against a
  // few walkers). When it is (the crowd, sorted for the shots), looking the few up in that
  // list costs a fraction of a search of its tree. Why not sweep more often: a list along x
  // sees no height, and 3,000 walkers milling at the tower under 600 shots cost a sweep more
  // than the searches of the crowd's tree, which does see it (a sixteenth instead of a
  // quarter won at 1,000 walkers and lost at 3,000).
  static constexpr size_t kSweepRatio = 4;
  bool Lopsided(int bucketA, int bucketB) const;
  void SweepPairs(int bucketA, int bucketB, TriggerContacts& out);
  void SearchPairs(int bucketA, int bucketB, TriggerContacts& out);
  struct Meeting {
    int a, b;
  };
  std::vector<Meeting> meetings_;  // scratch of CollectTouching: the pairs of trees that meet
  std::array<bool, kBuckets> swept_{};  // scratch of CollectTouching: whose list is sorted this step

  std::vector<ColliderProxy> proxies_;
  std::array<std::unique_ptr<Tree>, kBuckets> trees_;
  std::array<SortedTree, kBuckets> sorted_;
  std::vector<int> found_;  // scratch of SearchPairs
  std::vector<uint64_t> marks_;  // by slot: which tree's list took it last (scratch of SortedAlongX)
  uint64_t touchingCalls_ = 0;
};

template <typename F>
void ColliderTrees::RayCast(const b2RayCastInput& input, uint32_t layerMask, F& cast) const {
  struct Caster {
    const b2DynamicTree* tree;
    F* cast;
    float fraction;
    float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
      float f = (*cast)(in, int(reinterpret_cast<intptr_t>(tree->GetUserData(proxyId))));
      if (f >= 0 && f < fraction) fraction = f;
      return f;
    }
  };
  b2RayCastInput clipped = input;
  for (int b = 0; b < kBuckets; ++b) {
    const auto& t = trees_[size_t(b)];
    if (!t || t->slots.empty() || !InMask(b, layerMask)) continue;
    Caster caster{&t->tree, &cast, clipped.maxFraction};
    t->tree.RayCast(&caster, clipped);
    if (caster.fraction <= 0) return;  // Box2D's "stop here"
    clipped.maxFraction = caster.fraction;
  }
}

}  // namespace engine
