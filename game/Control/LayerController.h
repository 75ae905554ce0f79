#pragma once
// LayerController: a freshly created shot is drawn behind the units for a moment (so it
// seems to come out from behind its thrower), then on the projectile layer.
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace Kestrow::Control {

class LayerController : public engine::Component {
 public:
  float layerTime = 0.2f;  // seconds of game time behind the units

  static void DeclareFields(engine::Fields<LayerController>& f) { f.Add("layerTime", &LayerController::layerTime); }

  void Start() override;

 private:
  engine::Routine ChangeLayer();
};

}  // namespace Kestrow::Control
