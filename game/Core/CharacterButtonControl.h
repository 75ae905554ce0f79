#pragma once
// CharacterButtonControl: one slot button around the tower (tag "EntButton"). In the menu it opens
// the shop, in battle it uses the placed character's ability. So far only the mode switch.
#include "engine/core/GameObject.h"
#include "game/ButtonMode.h"

namespace Kestrow::Core {

class CharacterButtonControl : public engine::Component {
 public:
  ButtonMode buttonMode = ButtonMode::Buying;

  static void DeclareFields(engine::Fields<CharacterButtonControl>& f) {
    f.Add("buttonMode", &CharacterButtonControl::buttonMode);
  }

  void SetButtonMode(ButtonMode mode) { buttonMode = mode; }
};

}  // namespace Kestrow::Core
