#pragma once
// ShopPanel: the shop of one kind of character. So far only the reset of a slot button's look
// when the menu comes back, which has nothing to restore yet.
#include "engine/core/GameObject.h"

namespace Kestrow::Core {
class CharacterButtonControl;
}

namespace Kestrow::UI {

class ShopPanel : public engine::Component {
 public:
  void MakeButtonDefault(Core::CharacterButtonControl& /*button*/) {}
};

}  // namespace Kestrow::UI
