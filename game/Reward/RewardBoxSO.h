#pragma once
// RewardBoxSO: the contents of a reward box (Type Object). Opening a box draws one of its
// first four slots, each with a weight that grows with its droppingChance.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Kestrow::Reward {

struct GivenReward {
  float coinRate = 0;  // times the last wave's coin total
  int diamond = 0;
  engine::Handle<engine::GameObject> character;  // template; may be empty

  static void DeclareFields(engine::Fields<GivenReward>& f) {
    f.Add("coinRate", &GivenReward::coinRate);
    f.Add("diamond", &GivenReward::diamond);
    f.Add("character", &GivenReward::character);
  }
};

struct Slots {
  std::string slotName;  // a label for the authors
  GivenReward reward;
  float droppingChance = 0;  // percent

  static void DeclareFields(engine::Fields<Slots>& f) {
    f.Add("slotName", &Slots::slotName);
    f.Add("reward", &Slots::reward);
    f.Add("droppingChance", &Slots::droppingChance);
  }
};

class RewardBoxSO : public engine::DataAsset {
 public:
  static constexpr int kDrawnSlots = 4;  // only the first four take part in a draw

  std::vector<Slots> slots;

  static void DeclareFields(engine::Fields<RewardBoxSO>& f) { f.Add("slots", &RewardBoxSO::slots); }

  const std::vector<Slots>& GetSlots() const { return slots; }

  // A box needs four slots, and one of them must be able to win the draw.
  void Validate(std::vector<std::string>& problems) const override;
};

}  // namespace Kestrow::Reward
