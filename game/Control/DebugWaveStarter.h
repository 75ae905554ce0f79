#pragma once
// DebugWaveStarter: a development shortcut until the start-wave button is wired: pressing
// Enter in the menu starts the next wave through the game-mode controller.
#include "engine/core/GameObject.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Control {

class DebugWaveStarter : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<Core::ShowHideGameobjects> gameController_;
};

}  // namespace Kestrow::Control
