#pragma once
// ShopPanel: the shop list of one kind of character (tag "EntShop Panel" or "FixtureShop
// Panel"), one ShopObject row per catalogue character under `content`. It remembers the slot
// the player came from (the target of Buy and Equip) and tints it blue while it is the target.
//
// The list is paged: the rows are laid out side by side, `rowsPerPage` at a time and `rowStep`
// canvas units apart, cheapest first (the starters, then each character as it unlocks), and the
// page buttons below the cards turn the pages. Content files only add rows; their place in the
// list comes from here.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrow::Core {
class CharacterButtonControl;
}

namespace Kestrow::Shop {
class ShopObject;
}

namespace Kestrow::UI {

class ShopPanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> quitShopButton;
  engine::Handle<engine::GameObject> content;  // the rows' container
  engine::Handle<engine::Button> previousPageButton, nextPageButton;  // optional
  engine::Handle<engine::Text> pageText;                              // "2 / 5"; optional
  int rowsPerPage = 5;
  float rowStep = 248;  // canvas units from one card's left edge to the next one's

  // ---- run time ----
  engine::Handle<Core::CharacterButtonControl> buttonToAddCharacter;  // the target slot
  int currentPage = 0;
  engine::Handle<engine::AudioSource> quitSound;

  static void DeclareFields(engine::Fields<ShopPanel>& f);

  void Awake() override;
  void Start() override;

  // The previous target goes back to the default look; the new one is tinted blue.
  void ButtonToAddCharacter(Core::CharacterButtonControl& newButtonToAddCharacter);
  Core::CharacterButtonControl* GetButtonToAddCharacter() const;
  // The quit button: the target slot's look back to default, the list hidden.
  void QuitShopPanel();

  // The rows in list order, and paging through them. ShowPage clamps to the pages there are.
  std::vector<Shop::ShopObject*> Rows() const;
  int PageCount() const;
  int PageOf(const Shop::ShopObject& row) const;  // -1: not a row of this list
  void ShowPage(int page);

  // White at the default alpha: the look of every slot in the menu.
  static void MakeButtonDefault(Core::CharacterButtonControl& button);
};

}  // namespace Kestrow::UI
