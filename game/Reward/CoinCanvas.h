#pragma once
// CoinCanvas: the floating "+N" over a dead enemy. It counts its own life in scaled time and
// removes itself once it has been shown for destroyDelay seconds.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Kestrow::Reward {

class CoinCanvas : public engine::Component {
 public:
  engine::Handle<engine::Text> rewardText;
  float destroyDelay = 1.5f;  // seconds
  float riseSpeed = 0;        // world units per second the popup drifts up while shown
  float timer = 0;

  static void DeclareFields(engine::Fields<CoinCanvas>& f) {
    f.Add("rewardText", &CoinCanvas::rewardText);
    f.Add("destroyDelay", &CoinCanvas::destroyDelay);
    f.Add("riseSpeed", &CoinCanvas::riseSpeed);
  }

  void Update() override;
  void SetText(const std::string& text) {
    if (rewardText) rewardText->text = text;
  }
};

}  // namespace Kestrow::Reward
