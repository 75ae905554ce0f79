#pragma once
// AutoStartWave: the opt-in "auto-start next wave" switch. When it is on, the next battle starts
// `delay` seconds after the menu comes back, exactly as a press of the start-wave button would
// start it (wind-up, wave-pass offer), unless the player touches the screen or presses a key
// in the meantime (that menu visit is then the player's), or a reward box waits to be opened
// (the start button is blocked while it waits). Off by default; kept in the key-value store as
// "autoStartNextWave" (1 on, 0 off).
//
// It lives on the always-active controller object; its toggle and label sit in the options panel.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::UI {

class UIControl;

class AutoStartWave : public engine::Component {
 public:
  static constexpr const char* kKey = "autoStartNextWave";

  // ---- authored ----
  engine::Handle<engine::Button> button;  // switches it on and off
  engine::Handle<engine::Text> label;
  float delay = 3;  // seconds in the menu before the battle starts

  static void DeclareFields(engine::Fields<AutoStartWave>& f) {
    f.Add("button", &AutoStartWave::button);
    f.Add("label", &AutoStartWave::label);
    f.Add("delay", &AutoStartWave::delay);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  bool isOn() const { return on_; }
  void SetOn(bool on);
  // Seconds left before the next battle starts by itself; below 0 when none is due.
  float countdown() const { return countdown_; }

 private:
  void RefreshLabel();

  engine::Handle<Core::ShowHideGameobjects> controller_;
  engine::Handle<UIControl> hud_;
  bool on_ = false;
  bool wasInMenu_ = true;  // the game starts in the menu: that visit is the player's
  float countdown_ = -1;
  bool subscribed_ = false;
};

}  // namespace Kestrow::UI
