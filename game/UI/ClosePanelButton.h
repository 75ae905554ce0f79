#pragma once
// ClosePanelButton: a panel with nothing but a close button (a frame whose content arrives
// later). The button hides the panel with the registry's negative sound.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Kestrow::UI {

class ClosePanelButton : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::AudioSource> quitSound;  // found when created

  static void DeclareFields(engine::Fields<ClosePanelButton>& f) {
    f.Add("closeButton", &ClosePanelButton::closeButton);
  }

  void Awake() override;
  void Start() override;
};

}  // namespace Kestrow::UI
