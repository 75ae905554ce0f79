#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <array>
#include <bit>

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
  // Each id counted from the smallest of its side, the first id above the second: a key in
  // the pairs' order that needs only as many bits as the ids of the step spread over (a few
  // tens of thousands, in a long battle), so a radix sort takes it in a few passes.
  uint64_t lowestA = UINT64_MAX, lowestB = UINT64_MAX, highestA = 0, highestB = 0;
  for (const TriggerPair& p : current_) {
    lowestA = std::min(lowestA, p.a.id);
    highestA = std::max(highestA, p.a.id);
    lowestB = std::min(lowestB, p.b.id);
    highestB = std::max(highestB, p.b.id);
  }
  if (current_.empty()) return;
  const int bitsB = std::bit_width(highestB - lowestB);
  const int bits = bitsB + std::bit_width(highestA - lowestA);
  packed_.clear();
  packed_.reserve(current_.size());
  for (const TriggerPair& p : current_)
    packed_.push_back({(p.a.id - lowestA) << bitsB | (p.b.id - lowestB), p.a.slot, p.b.slot});
  RadixSort(bits);
  current_.clear();
  const uint64_t maskB = (uint64_t(1) << bitsB) - 1;
  for (size_t i = 0; i < packed_.size(); ++i) {
    const Packed& p = packed_[i];
    if (i > 0 && p.key == packed_[i - 1].key) continue;  // a pair found twice
    current_.push_back({{(p.key >> bitsB) + lowestA, p.slotA}, {(p.key & maskB) + lowestB, p.slotB}});
  }
}

void TriggerContacts::RadixSort(int bits) {
  // Least significant digit first, each pass stable: after the last one the keys are in order.
  constexpr int kDigit = 8;
  constexpr size_t kRadix = size_t(1) << kDigit;
  sortScratch_.resize(packed_.size());
  for (int shift = 0; shift < bits; shift += kDigit) {
    std::array<uint32_t, kRadix> counts{};
    for (const Packed& p : packed_) ++counts[(p.key >> shift) & (kRadix - 1)];
    uint32_t at = 0;
    for (uint32_t& c : counts) {
      const uint32_t n = c;
      c = at;
      at += n;
    }
    for (const Packed& p : packed_) sortScratch_[counts[(p.key >> shift) & (kRadix - 1)]++] = p;
    packed_.swap(sortScratch_);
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
