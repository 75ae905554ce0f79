#pragma once
// CoinCanvas: the floating "+N" over a dead enemy. It counts its own life in scaled time and
// removes itself once it has been shown for destroyDelay seconds.
//
// Enemies dying close together would put their figures on top of each other ("+138+122"):
// a new popup that would cover one still shown moves up above it, so the figures stack.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Text.h"

namespace Kestrow::Reward {

class CoinCanvas : public engine::Component {
 public:
  engine::Handle<engine::Text> rewardText;
  float destroyDelay = 1.5f;  // seconds
  float riseSpeed = 0;        // world units per second the popup drifts up while shown
  // World units a shown figure covers; another popup's centre inside it counts as covering.
  engine::Vec2 footprint{1.3f, 0.5f};
  float timer = 0;

  static void DeclareFields(engine::Fields<CoinCanvas>& f) {
    f.Add("rewardText", &CoinCanvas::rewardText);
    f.Add("destroyDelay", &CoinCanvas::destroyDelay);
    f.Add("riseSpeed", &CoinCanvas::riseSpeed);
    f.Add("footprint", &CoinCanvas::footprint);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void SetText(const std::string& text) {
    if (rewardText) rewardText->text = text;
  }
  // Moves this popup up until it covers none of the popups shown before it.
  void StackAboveOthers();
};

// The popups on screen, so a new one can find those it would cover without a scene search.
class CoinPopups : public engine::SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  std::vector<CoinCanvas*> shown;  // each leaves on disable, before it can be destroyed
};

}  // namespace Kestrow::Reward
