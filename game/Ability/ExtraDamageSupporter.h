#pragma once
// ExtraDamageSupporter: while its character stands on the field, every other kind of ent hits
// harder. Its percentage (from its own stats, read on creation) goes into the extra damage of
// each matching class's endless-scaling asset, once per class and never into its own class;
// the launchers on the field then recompute their damage. Taking it off removes exactly what
// it added and recomputes them again, so no launcher keeps the bonus in its cached damage.
// After a new game the scaling assets refuse supporter changes for the rest of the run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Stats {
class InfinitiveStats;
}

namespace Kestrow::Ability {

class ExtraDamageSupporter : public engine::Component {
 public:
  // ---- authored ----
  Stats::Stat statToUse = Stats::Stat::AbilityEffectPercentage;
  std::string targetTag = "Ent";
  float percentageModifier = 50;  // replaced by the stat on creation

  // ---- run time ----
  bool isQuitting = false;

  static void DeclareFields(engine::Fields<ExtraDamageSupporter>& f) {
    f.Add("statToUse", &ExtraDamageSupporter::statToUse);
    f.Add("targetTag", &ExtraDamageSupporter::targetTag);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { isQuitting = true; }

 private:
  std::vector<Stats::InfinitiveStats*> MatchingClasses() const;
  void RegenerateLaunchers();

  std::vector<Stats::InfinitiveStats*> applied_;  // data assets live for the whole run
  float appliedPercentage_ = 0;
};

}  // namespace Kestrow::Ability
