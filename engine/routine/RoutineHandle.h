#pragma once
// A small copyable reference to one started routine. It never keeps the routine alive and
// never dangles: once the routine finishes or is stopped, the scheduler reads it as not
// running (the slot's generation moved on).
#include <cstdint>

namespace engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;

  // True for a default handle (or one returned by a refused start): it never named a routine.
  bool empty() const { return generation_ == 0; }

  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 is never handed out
};

}  // namespace engine
