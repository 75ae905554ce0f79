#pragma once
// BoxDropper: a reward box thrown onto the field (after a boss, or placed as a gift). It flies
// up, falls back to where it started and rests there; from then on a touch in the menu opens
// it. While a box lies unopened the next wave cannot be started.
//
// Touches reach the box through its collider (world objects take touches that no UI element
// took); the touch clicks rewardButton, so whatever listens to the button hears it as well.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "game/Reward/RewardBoxSO.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::UI {
class UIControl;
}

namespace Kestrow::Reward {

class BoxDropper : public engine::Component {
 public:
  static constexpr float kThrowSeconds = 0.1f;  // the box has left its start height by then

  // ---- authored ----
  engine::Vec2 forceAmount{0, 0};  // the throw impulse
  engine::Handle<engine::Button> rewardButton;
  RewardBoxSO* rewardBoxSO = nullptr;  // a gift box's own contents
  bool isGift = false;

  // ---- run time ----
  RewardBoxSO* rewardBox = nullptr;  // what opening draws from
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<UI::UIControl> UIControl;
  float firstPointY = 0;
  bool isOpenable = false;
  bool isClicked = false;

  static void DeclareFields(engine::Fields<BoxDropper>& f);

  void Awake() override;
  void Start() override;
  void OnPointerDown() override;

  void SetRewardBox(RewardBoxSO* box) { rewardBox = box; }
  engine::Button* GetRewardButton() const { return rewardButton.get(); }
  // Throws the box again from where it is.
  void DropBox();
  // Handler of the reward button.
  void OpenRewardPanel();

 private:
  void FindReferences();
  engine::Routine BoxFall();

  float authoredGravityScale_ = 1;
};

}  // namespace Kestrow::Reward
