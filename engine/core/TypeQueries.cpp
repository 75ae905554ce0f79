/*
 * Gives each queried type a process-wide bit and keeps, in each cache, a mask of the lists still
 * valid. Changed clears the bits a component's type answers; Remembered then returns null until
 * the caller walks again and fills the list from Refill.
 */
#include "engine/core/TypeQueries.h"

#include <bit>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
std::array<TypeQueries::Matcher, TypeQueries::kMaxTypes> g_matchers{};
int g_registered = 0;
}  // namespace

int TypeQueries::Register(Matcher matches) {
  if (g_registered == kMaxTypes) return -1;
  g_matchers[size_t(g_registered)] = matches;
  return g_registered++;
}

bool TypeQueries::Matches(int index, Component* c) { return g_matchers[size_t(index)](c); }

std::vector<Component*>* TypeQueries::Remembered(int index) {
  return (remembered_ >> index & 1) ? &lists_[size_t(index)] : nullptr;
}

std::vector<Component*>& TypeQueries::Refill(int index) {
  remembered_ |= uint64_t(1) << index;
  std::vector<Component*>& list = lists_[size_t(index)];
  list.clear();
  return list;
}

void TypeQueries::Changed(const Component& c) {
  if (!remembered_) return;
  const ComponentTypeInfo& type = c.typeInfo();
  // Component is the queried base of every cast: a const_cast only lets the matcher cast it.
  auto* component = const_cast<Component*>(&c);
  // Only remembered queries this type has not met are tested: with remembered 1011 and known 0010,
  // bits 0 and 3 are. Each turn drops the lowest set bit.
  for (uint64_t unknown = remembered_ & ~type.queriesKnown; unknown; unknown &= unknown - 1) {
    const int index = std::countr_zero(unknown);
    const uint64_t bit = uint64_t(1) << index;
    if (Matches(index, component)) type.queriesMatched |= bit;
    type.queriesKnown |= bit;
  }
  remembered_ &= ~type.queriesMatched;
}

}  // namespace engine
