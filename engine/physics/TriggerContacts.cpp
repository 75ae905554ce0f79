#include "engine/physics/TriggerContacts.h"

#include <algorithm>

namespace engine {

void TriggerContacts::Add(TriggerSide x, TriggerSide y) {
  if (y < x) std::swap(x, y);
  current_.push_back({x, y});
  largestId_ = std::max(largestId_, y.id);
}

void TriggerContacts::SortCurrent() {
  if (largestId_ >> 32) {
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    return;
  }
  packed_.clear();
  for (const TriggerPair& p : current_) packed_.push_back({p.a.id << 32 | p.b.id, p.a.slot, p.b.slot});
  std::sort(packed_.begin(), packed_.end(), [](const Packed& x, const Packed& y) { return x.key < y.key; });
  current_.clear();
  for (size_t i = 0; i < packed_.size(); ++i) {
    const Packed& p = packed_[i];
    if (i > 0 && p.key == packed_[i - 1].key) continue;  // a pair found twice
    current_.push_back({{p.key >> 32, p.slotA}, {p.key & 0xffffffffu, p.slotB}});
  }
}

void TriggerContacts::Finish() {
  SortCurrent();

  changes_.clear();
  entered_.clear();
  stayed_.clear();
  // Both lists are sorted the same way: one merge finds what ended, began and went on, each
  // kind in pair order; the exits go out first, then the enters, then the stays.
  size_t i = 0, k = 0;
  while (i < previous_.size() || k < current_.size()) {
    bool takePrev = k == current_.size() || (i < previous_.size() && previous_[i] < current_[k]);
    bool takeCur = i == previous_.size() || (k < current_.size() && current_[k] < previous_[i]);
    if (takePrev) {
      changes_.push_back({TriggerEvent::Exit, previous_[i++]});
    } else if (takeCur) {
      entered_.push_back(current_[k++]);
    } else {
      stayed_.push_back(current_[k]);
      ++i;
      ++k;
    }
  }
  for (const TriggerPair& p : entered_) changes_.push_back({TriggerEvent::Enter, p});
  for (const TriggerPair& p : stayed_) changes_.push_back({TriggerEvent::Stay, p});
  previous_.swap(current_);
}

}  // namespace engine
