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
  // Both lists are sorted the same way: one merge finds what ended, began and went on.
  auto emit = [this](TriggerEvent kind) {
    size_t i = 0, k = 0;
    while (i < previous_.size() || k < current_.size()) {
      bool takePrev = k == current_.size() || (i < previous_.size() && previous_[i] < current_[k]);
      bool takeCur = i == previous_.size() || (k < current_.size() && current_[k] < previous_[i]);
      if (takePrev) {
        if (kind == TriggerEvent::Exit) changes_.push_back({kind, previous_[i]});
        ++i;
      } else if (takeCur) {
        if (kind == TriggerEvent::Enter) changes_.push_back({kind, current_[k]});
        ++k;
      } else {
        if (kind == TriggerEvent::Stay) changes_.push_back({kind, current_[k]});
        ++i;
        ++k;
      }
    }
  };
  emit(TriggerEvent::Exit);
  emit(TriggerEvent::Enter);
  emit(TriggerEvent::Stay);
  previous_.swap(current_);
}

}  // namespace engine
