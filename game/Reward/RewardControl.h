#pragma once
// RewardControl: opens a reward box. It draws one of the box's first four slots, waits until
// the game is back in the menu and shows the slot's reward on the reward panel, where the
// player collects it. Lives on the game-mode controller's object.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Shop {
class Purse;
}
namespace Kestrow::UI {
class RewardPanel;
}

namespace Kestrow::Reward {

class RewardBoxSO;
struct Slots;

class RewardControl : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<UI::RewardPanel> rewardPanel;
  engine::Handle<engine::GameObject> coinPanel;
  engine::Handle<engine::GameObject> diamondPanel;
  engine::Handle<engine::Text> coinText;
  engine::Handle<engine::Text> diamondText;
  engine::Handle<engine::GameObject> boss;  // not needed by the reward
  engine::Handle<engine::AudioSource> rewardAudio;

  // ---- found when created ----
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<Shop::Purse> playerPurse;

  static void DeclareFields(engine::Fields<RewardControl>& f);

  void Awake() override;
  void Start() override;

  // Starts the reward routine for one opened box.
  void GiveReward(RewardBoxSO* rewardBox);

  // The slot a draw lands on, or null when no slot can win (then the box holds nothing).
  static const Slots* DrawSlot(const RewardBoxSO& rewardBox);
  // Coins as the panel shows them: single precision, rounded to the nearest whole number
  // with halves to the even neighbour.
  static std::string CoinPanelText(double coins);

 private:
  void FindReferences();
  engine::Routine RewardRoutine(RewardBoxSO* rewardBox);
};

}  // namespace Kestrow::Reward
