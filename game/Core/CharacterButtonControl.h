#pragma once
// CharacterButtonControl: one slot around the tower (tag "EntButton"). A slot holds at most one
// placed character, a clone of a catalogue template standing at `characterPosition`, and owns
// it. In the menu the slot is a shop entrance for its kind of character (ents or fixtures); in
// battle it is the placed character's ability button. It saves which class it holds.
//
// The button sits on a screen canvas over its pad (world canvases take no touches) and is the
// first child of its slot object, which the tower opens and closes. In battle its image is
// invisible but still takes touches.
//
// Save record: {} for an empty slot, {"userClass": "<CharacterClass>"} otherwise. A restored
// record is only applied once the whole file is in (RestoreFinished), because it is checked
// against the purchase flags and the other slots, which may come later in the file.
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ButtonMode.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Stats/CharacterClass.h"
#include "game/Stats/CharacterType.h"

namespace Kestrow::Ability {
class Ability;
}
namespace Kestrow::Shop {
class ShopObject;
}

namespace Kestrow::Core {

class CharacterButtonControl : public engine::Component, public Saving::IJsonSaveable {
 public:
  // The default look of a slot in the menu, and the look of the shop's target slot.
  static constexpr float kDefaultAlpha = 0.607f;
  static constexpr float kBuyingAlpha = 0.65f;

  // ---- authored ----
  ButtonMode buttonMode = ButtonMode::Buying;
  Stats::CharacterType characterType = Stats::CharacterType::Ent;
  engine::Handle<engine::GameObject> currentUser;        // the placed character (a clone)
  engine::Handle<engine::GameObject> shopPanelContent;   // the rows of this kind's shop list
  engine::Handle<engine::GameObject> shopPanel;          // this kind's shop list
  engine::Handle<engine::GameObject> generalShopPanel;   // holder of every shop list
  engine::Handle<engine::GameObject> buyingInfoPanel;
  engine::Vec2 characterPosition;                        // world point the character stands on
  engine::Handle<engine::GameObject> fixturePanel;
  engine::Handle<engine::GameObject> entPanel;
  // What a fresh game places here (a template), and the pad drawn under the slot on the
  // battlefield, shown while the slot is open.
  engine::Handle<engine::GameObject> startingCharacter;
  engine::Handle<engine::GameObject> slotPad;

  // ---- found or run time ----
  engine::Handle<Shop::ShopObject> shopObject;  // the row of the placed character's class
  engine::Handle<engine::Image> image;
  Ability::Ability* ability = nullptr;
  engine::Handle<engine::AudioSource> positiveSound;

  static void DeclareFields(engine::Fields<CharacterButtonControl>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The button's click: the ability in battle, the shop in the menu.
  void UseButton();
  // Places a new clone of `newCharacter` (a template) here and marks it owned.
  void BuyCharacter(engine::GameObject& newCharacter);
  // Places an owned character here; one standing in another slot moves, so a class stands in
  // one slot at most.
  void ChangeCharacter(engine::GameObject& newCharacter);
  void ResetCurrentUser(bool beDestroyed);
  void SetButtonMode(ButtonMode mode);

  engine::GameObject* GetCurrentUser() const { return currentUser.get(); }
  // The class of the placed character; none for an empty slot.
  std::optional<Stats::CharacterClass> CurrentUserClass() const;
  void SetImageColor(engine::Color color);

  engine::Json CaptureAsJToken() override;
  void RestoreFromJToken(const engine::Json& state) override;
  void RestoreFinished() override;

 private:
  void OpenShop();
  void MoveCharacterHere(engine::GameObject& character);
  void TakeAbilityFrom(const engine::GameObject& character);
  void FindShopObject();
  // The stored template a save record may place here, or null (with the reason) when the
  // record must be refused.
  engine::GameObject* RestorableTemplate(Stats::CharacterClass userClass, std::string& refusal) const;
  void FindReferences();

  std::optional<engine::Json> pendingRecord_;  // restored, applied when the file is in
  bool restored_ = false;                      // a save decided what stands here
};

}  // namespace Kestrow::Core
