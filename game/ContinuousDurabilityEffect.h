#pragma once
// ContinuousDurabilityEffect: a timed toughness bonus for every object of one tag (the
// summons, the tower). While its time runs, each object of `targetTag` that appears gets
// `durability` percent once; when the time is up each of those objects loses exactly what it
// was given (the raise may have been cut at the durability ceiling), `finished` is raised and
// the component removes itself.
//
// Added and configured from code through ConfigEffect.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Kestrow::Stats {
class Health;
}

namespace Kestrow {

class ContinuousDurabilityEffect : public engine::Component {
 public:
  // ---- configured ----
  std::string targetTag;
  float durability = 0;  // percent
  float effectTime = 0;  // seconds left
  std::function<void()> finished;

  static void DeclareFields(engine::Fields<ContinuousDurabilityEffect>& f);

  void ConfigEffect(std::string newTargetTag, std::function<void()> newFinished, float newDurability,
                    float newEffectTime);

  void Update() override;

 private:
  struct Raised {
    engine::Handle<Stats::Health> health;
    float amount = 0;  // what ChangeDurability actually added
  };
  void RaiseNewcomers();
  void LowerRaised();

  std::vector<Raised> raised_;
  bool over_ = false;
};

}  // namespace Kestrow
