#pragma once
// Remembers, for one scene, every component of a queried type (active or not, in creation
// order, as a walk over the scene would list them) until a component of that type is added or
// removed. The game asks for "every slot", "every saveable object" while the scene holds
// thousands of shots and walkers: a walk for each character that starts was most of a crowded
// battle's first frame.
//
// A queried type gets a process-wide bit (at most kMaxTypes of them; later ones are walked
// every time). Whether a component type answers a query is a property of the two types, kept
// on its ComponentTypeInfo, so telling the cache about a new or removed component costs two
// mask tests once every type in play has been seen.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
struct ComponentTypeInfo;

class TypeQueries {
 public:
  using Matcher = bool (*)(Component*);
  static constexpr int kMaxTypes = 64;

  // The bit of a queried type, or -1 when every bit is taken. Called once per type.
  static int Register(Matcher matches);

  // The remembered list of query `index`, or null when it has to be walked again.
  std::vector<Component*>* Remembered(int index);
  // The list to fill after a walk; it is remembered from then on.
  std::vector<Component*>& Refill(int index);
  static bool Matches(int index, Component* c);

  // A component joined or is leaving the scene: lists of its kind are walked again.
  void Changed(const Component& c);
  void ForgetAll() { remembered_ = 0; }

 private:
  uint64_t remembered_ = 0;
  std::array<std::vector<Component*>, kMaxTypes> lists_;
};

}  // namespace engine
