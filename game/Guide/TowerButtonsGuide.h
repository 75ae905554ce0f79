#pragma once
// TowerButtonsGuide: marks the guide of the tower's buttons in the scene. It has no steps of
// its own: what it shows is authored on its object.
#include "engine/core/GameObject.h"

namespace Kestrow::Guide {

class TowerButtonsGuide : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<TowerButtonsGuide>&) {}
};

}  // namespace Kestrow::Guide
