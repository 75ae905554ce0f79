#pragma once
// WawePassPanel: the offer to let the coming battle count for several waves. So far only what the
// game-mode controller and the HUD read: the chosen pass and its power bonus, the event of a
// purchase, and the first wave index at which the offer may come.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Kestrow::UI {

class WawePassPanel : public engine::Component {
 public:
  int minLevelToPass = 20;  // wave index
  int wavePassedAmount = 0;
  float powerRange = 0;  // percent
  engine::Event wavePassed;

  static void DeclareFields(engine::Fields<WawePassPanel>& f) { f.Add("minLevelToPass", &WawePassPanel::minLevelToPass); }
};

}  // namespace Kestrow::UI
