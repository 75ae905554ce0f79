#pragma once
// WawePassPanel: the offer to let the coming battle count for several waves. So far only what the
// game-mode controller reads: the chosen pass and its power bonus, and the event of a purchase.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Kestrow::UI {

class WawePassPanel : public engine::Component {
 public:
  int wavePassedAmount = 0;
  float powerRange = 0;  // percent
  engine::Event wavePassed;
};

}  // namespace Kestrow::UI
