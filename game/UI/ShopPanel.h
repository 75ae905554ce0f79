#pragma once
// ShopPanel: the shop list of one kind of character (tag "EntShop Panel" or "FixtureShop
// Panel"), one ShopObject row per catalogue character under `content`. It remembers the slot
// the player came from (the target of Buy and Equip) and tints it blue while it is the target.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Kestrow::Core {
class CharacterButtonControl;
}

namespace Kestrow::UI {

class ShopPanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> quitShopButton;
  engine::Handle<engine::GameObject> content;  // the rows' container

  // ---- run time ----
  engine::Handle<Core::CharacterButtonControl> buttonToAddCharacter;  // the target slot
  engine::Handle<engine::AudioSource> quitSound;

  static void DeclareFields(engine::Fields<ShopPanel>& f);

  void Awake() override;
  void Start() override;

  // The previous target goes back to the default look; the new one is tinted blue.
  void ButtonToAddCharacter(Core::CharacterButtonControl& newButtonToAddCharacter);
  Core::CharacterButtonControl* GetButtonToAddCharacter() const;
  // The quit button: the target slot's look back to default, the list hidden.
  void QuitShopPanel();

  // White at the default alpha: the look of every slot in the menu.
  static void MakeButtonDefault(Core::CharacterButtonControl& button);
};

}  // namespace Kestrow::UI
