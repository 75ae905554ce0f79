#include "engine/physics/TriggerContacts.h"

#include <algorithm>

namespace engine {

void TriggerContacts::Add(TriggerSide x, TriggerSide y) {
  if (y < x) std::swap(x, y);
  current_.push_back({x, y});
}

void TriggerContacts::Finish() {
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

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
