#pragma once
// Strategies scripted by the ability tests: a targeting stage the test completes by hand, and
// a filter and effects that write what they see into a shared log.
#include <functional>
#include <string>
#include <vector>

#include "game/Ability/EffectStrategy.h"
#include "game/Ability/FilterStrategy.h"
#include "game/Ability/TargetingStrategy.h"

namespace abilitytest {

using Kestrow::Ability::AbilityDataPtr;
using Kestrow::Ability::TargetSequence;

inline std::string Names(const TargetSequence& targets) {
  std::string out;
  targets.ForEach([&out](engine::GameObject& o) {
    out += (out.empty() ? "" : " ") + o.name();
    return true;
  });
  return out;
}

// Sets `targets` (when given) and either completes at once or waits for Finish().
class HeldTargeting : public Kestrow::Ability::TargetingStrategy {
 public:
  bool completeAtOnce = false;
  TargetSequence targets;
  bool hasTargets = false;
  std::vector<AbilityDataPtr> pendingData;
  std::vector<std::function<void()>> pending;

  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override {
    if (hasTargets) data->targets = targets;
    if (completeAtOnce) return finished();
    pendingData.push_back(data);
    pending.push_back(std::move(finished));
  }
  void SetTargets(TargetSequence t) {
    targets = std::move(t);
    hasTargets = true;
  }
  // Completes the oldest waiting use.
  void Finish() {
    auto finished = pending.front();
    pending.erase(pending.begin());
    pendingData.erase(pendingData.begin());
    finished();
  }
};

// Passes everything through, logging when it is chained and each element it examines.
class LoggingFilter : public Kestrow::Ability::FilterStrategy {
 public:
  std::string name = "filter";
  std::vector<std::string>* log = nullptr;

  TargetSequence Filter(TargetSequence input, AbilityDataPtr) override {
    log->push_back(name + " chained");
    return TargetSequence::Make([input, n = name, l = log](TargetSequence::Visitor visit) {
      return input.ForEach([&](engine::GameObject& o) {
        l->push_back(n + " saw " + o.name());
        return visit(o);
      });
    });
  }
};

// Logs its start and the targets it sees then; optionally replaces them for later effects.
class LoggingEffect : public Kestrow::Ability::EffectStrategy {
 public:
  std::string name = "effect";
  std::vector<std::string>* log = nullptr;
  engine::GameObject* replaceWith = nullptr;

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override {
    log->push_back(name + " [" + Names(data->targets) + "]");
    if (replaceWith) data->targets = TargetSequence::Of(*replaceWith);
    if (finished) finished();
  }
};

}  // namespace abilitytest
