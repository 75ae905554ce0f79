#include "game/Control/DebugWaveStarter.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/Core/ShowHideGameobjects.h"

namespace Kestrow::Control {

void DebugWaveStarter::Start() {
  if (engine::GameObject* controller = scene().FindWithTag("GameController"))
    gameController_ = controller->GetComponent<Core::ShowHideGameobjects>();
}

void DebugWaveStarter::Update() {
  if (!gameController_ || !scene().System<engine::Input>().GetKeyDown(engine::Key::Return)) return;
  // Only from a menu that is fully back: a second press during a battle does nothing.
  if (gameController_->isInMenu && !gameController_->isGameMode) gameController_->StartGame();
}

}  // namespace Kestrow::Control
