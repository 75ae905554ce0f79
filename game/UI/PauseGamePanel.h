#pragma once
// PauseGamePanel: freezes the battle and offers to continue or to abandon it. So far only the
// way out, so the pause button's panel can be closed again: continuing closes it.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Kestrow::UI {

class PauseGamePanel : public engine::Component {
 public:
  engine::Handle<engine::Button> continueGameButton;

  static void DeclareFields(engine::Fields<PauseGamePanel>& f) {
    f.Add("continueGameButton", &PauseGamePanel::continueGameButton);
  }

  void Start() override {
    if (continueGameButton) continueGameButton->onClick.Subscribe(*this, [this] { ContinueGame(); });
  }
  void ContinueGame() { gameObject().SetActive(false); }
};

}  // namespace Kestrow::UI
