#pragma once
// CoinGiver: a one-off coin payment at the end of a wave (any wave, or a won one). It pays
// once, stops listening and removes its scene object.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Shop {
class Purse;
}

namespace Kestrow::Reward {

class CoinGiver : public engine::Component {
 public:
  // OnlyLost listens to nothing yet: a giver for lost waves never pays.
  enum class RewardType { AfterWawe = 0, OnlySuccess = 1, OnlyLost = 2 };

  // ---- authored ----
  RewardType rewardType = RewardType::AfterWawe;
  double coinReward = 500;
  double diamondReward = 0;  // carried, not paid

  // ---- found when created ----
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<Shop::Purse> playerPurse;

  static void DeclareFields(engine::Fields<CoinGiver>& f) {
    f.Add("rewardType", &CoinGiver::rewardType);
    f.Add("coinReward", &CoinGiver::coinReward);
    f.Add("diamondReward", &CoinGiver::diamondReward);
  }

  void Awake() override;
  void Start() override;
  void GiveReward();

 private:
  void FindReferences();
  engine::Event* ListenedEvent() const;

  engine::EventSubscription subscription_ = 0;
};

}  // namespace Kestrow::Reward

template <>
struct engine::EnumTraits<Kestrow::Reward::CoinGiver::RewardType> {
  using T = Kestrow::Reward::CoinGiver::RewardType;
  static constexpr std::pair<std::string_view, T> values[] = {
      {"AfterWawe", T::AfterWawe}, {"OnlySuccess", T::OnlySuccess}, {"OnlyLost", T::OnlyLost}};
};
