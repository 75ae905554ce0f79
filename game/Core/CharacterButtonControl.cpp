/*
 * Runs one slot that holds at most one character: it places, moves and clears the occupant, and a
 * press either uses the occupant's ability or opens the shop. currentUser, ability and shopObject
 * describe the same occupant, so placing sets currentUser first and then derives the other two,
 * while ResetCurrentUser clears all three. When a character is changed or restored, the slot looks
 * at the scene's other slots so that one class does not end up in two of them. Restoring has two
 * steps: RestoreFromJToken empties the slot and keeps the record, and RestoreFinished later checks
 * it and places the character.
 */
#include "game/Core/CharacterButtonControl.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Shop/ShopCharacters.h"
#include "game/Shop/ShopObject.h"
#include "game/Sound/AudioManager.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/PurchasableObject.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/ShopMode.h"
#include "game/UI/ShopPanel.h"

namespace Kestrow::Core {

using engine::GameObject;

void CharacterButtonControl::DeclareFields(engine::Fields<CharacterButtonControl>& f) {
  f.Add("buttonMode", &CharacterButtonControl::buttonMode);
  f.Add("characterType", &CharacterButtonControl::characterType);
  f.Add("currentUser", &CharacterButtonControl::currentUser);
  f.Add("shopPanelContent", &CharacterButtonControl::shopPanelContent);
  f.Add("shopPanel", &CharacterButtonControl::shopPanel);
  f.Add("generalShopPanel", &CharacterButtonControl::generalShopPanel);
  f.Add("buyingInfoPanel", &CharacterButtonControl::buyingInfoPanel);
  f.Add("characterPosition", &CharacterButtonControl::characterPosition);
  f.Add("fixturePanel", &CharacterButtonControl::fixturePanel);
  f.Add("entPanel", &CharacterButtonControl::entPanel);
  f.Add("startingCharacter", &CharacterButtonControl::startingCharacter);
  f.Add("slotPad", &CharacterButtonControl::slotPad);
}

namespace {

using Shop::ClassOf;

std::string_view NameOf(Stats::CharacterClass c) { return engine::EnumToString(c); }

// How the console names a slot: its slot object ("Slot 3"), the button's parent.
std::string SlotName(const GameObject& button) {
  return button.parent() ? button.parent()->name() : button.name();
}

// Every slot of the scene, closed ones included: a closed slot may still hold a character.
std::vector<CharacterButtonControl*> AllSlots(const engine::Scene& scene) {
  return scene.FindObjectsOfType<CharacterButtonControl>(true);
}

}  // namespace

// ---- creation and start -------------------------------------------------------------------

void CharacterButtonControl::FindReferences() {
  // Fills only what is still empty, so repeated calls keep references already set. The look
  // methods call it again because they may run before Awake.
  if (!image) image = GetComponent<engine::Image>();
  if (!positiveSound)
    if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) positiveSound = audio->positiveSound;
}

void CharacterButtonControl::Awake() {
  FindReferences();
  // A fresh game: the authored starter. A restored save has already decided (or decides once
  // the whole file is in) what stands here.
  if (!restored_ && !currentUser && startingCharacter) BuyCharacter(*startingCharacter);
}

void CharacterButtonControl::OnEnable() {
  // The pad follows the button: shown when the button is enabled, hidden when it is disabled.
  if (slotPad) slotPad->SetActive(true);
}

void CharacterButtonControl::OnDisable() {
  if (slotPad) slotPad->SetActive(false);
}

void CharacterButtonControl::Start() {
  // A starter placed in Awake has already asked for its row; asking again here finds one that
  // could not be found then.
  FindShopObject();
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe(*this, [this] { UseButton(); });
  // BuyCharacter took the ability from the template; for this type it is taken again from the
  // character that actually stands here.
  if (characterType == Stats::CharacterType::Ent && currentUser) TakeAbilityFrom(*currentUser);
}

// ---- touches ------------------------------------------------------------------------------

void CharacterButtonControl::UseButton() {
  // In ability mode a press never falls through to the shop, even when the slot is empty or the
  // ability is automatic.
  if (buttonMode == ButtonMode::Ability) {
    // Automatic abilities are started by the game-mode controller, never by a touch.
    if (ability && ability->isManuel && currentUser) ability->UseAbility(*currentUser);
    return;
  }
  OpenShop();
}

void CharacterButtonControl::OpenShop() {
  SetImageColor({0, 0, 1, 1});
  if (generalShopPanel) {
    // Walks a copy of the child list, so the loop holds even if hiding a list changes the
    // children. All are hidden first, so that only this slot's shop panel shows afterwards.
    std::vector<GameObject*> lists = generalShopPanel->transform().children();
    for (GameObject* list : lists) list->SetActive(false);
  }
  if (!shopPanel) {
    engine::LogError("CharacterButtonControl '", SlotName(gameObject()), "': no shop panel to open");
    return;
  }
  // Shown afresh, so its rows configure themselves again.
  if (shopPanel->activeSelf()) shopPanel->SetActive(false);
  shopPanel->SetActive(true);
  auto* list = shopPanel->GetComponent<UI::ShopPanel>();
  // Tells the list which slot a picked character is meant for.
  if (list) list->ButtonToAddCharacter(*this);
  auto* panel = buyingInfoPanel ? buyingInfoPanel->GetComponent<UI::BuyingInfoPanel>() : nullptr;

  // An empty slot has no character to describe, so an info panel left open from another slot is
  // hidden.
  if (!currentUser) {
    if (panel && panel->IsOpen()) panel->HidePanel();
    if (positiveSound) positiveSound->Play();
    return;
  }
  // An earlier lookup may have found no row, so it is tried once more before giving up.
  if (!shopObject) FindShopObject();
  Stats::CharacterShopStat* entry = shopObject ? shopObject->shopStat : nullptr;
  if (!entry || !entry->objectToBuy || !panel) {
    auto userClass = CurrentUserClass();
    engine::LogWarning("CharacterButtonControl '", SlotName(gameObject()), "': no shop row for ",
                       userClass ? NameOf(*userClass) : "its character", "; only the list opens");
    if (panel && panel->IsOpen()) panel->HidePanel();
    return;
  }
  // The row, its entry, the object to buy and the panel are all known to be present here; list may
  // still be null.
  panel->ConfigureInfoPanel(entry->price, shopObject->characterImage.get(), *entry->objectToBuy,
                            UI::ShopMode::SelectCurrentCharacter, entry->GetName(), entry->GetAbilityName(), list,
                            shopObject.get());
}

// ---- placing characters -------------------------------------------------------------------

void CharacterButtonControl::BuyCharacter(GameObject& newCharacter) {
  // The old occupant goes first. From here on currentUser is the new clone, not the template
  // passed in.
  ResetCurrentUser(true);
  GameObject& clone = scene().Instantiate(newCharacter, characterPosition);
  currentUser = clone;
  if (auto* purchasable = clone.GetComponent<Stats::PurchasableObject>()) {
    // The slot is set before PurchaseObject runs, so the purchase can already find it. Only this
    // path purchases; changing and restoring place a character without doing so.
    purchasable->SetCharacterButton(&gameObject());
    purchasable->PurchaseObject();
  }
  TakeAbilityFrom(newCharacter);
  FindShopObject();
}

// Covers three cases: the character already stands here, one of its class stands in another slot
// and is moved, or none does and a new one is created. If the class stands in slot 4 and slot 1
// asks for it, slot 1's occupant is destroyed, slot 4's character moves over and slot 4 is left
// empty.
void CharacterButtonControl::ChangeCharacter(GameObject& newCharacter) {
  if (&newCharacter == currentUser.get()) {
    // Already standing here: nothing moves and nothing is copied.
    TakeAbilityFrom(newCharacter);
    FindShopObject();
    return;
  }
  auto wanted = ClassOf(&newCharacter);
  CharacterButtonControl* holder = nullptr;
  // Without a class the search is skipped: two empty optionals compare equal, so any slot without
  // a class, even an empty one, would pass as the holder.
  if (wanted)
    for (CharacterButtonControl* other : AllSlots(scene()))
      if (other != this && other->CurrentUserClass() == wanted) {
        holder = other;
        break;
      }
  ResetCurrentUser(true);
  if (holder) {
    GameObject& character = *holder->currentUser;
    MoveCharacterHere(character);
    // False, because the character now stands here and must survive; the old slot only forgets it.
    holder->ResetCurrentUser(false);
    return;
  }
  MoveCharacterHere(scene().Instantiate(newCharacter, characterPosition));
}

void CharacterButtonControl::MoveCharacterHere(GameObject& character) {
  // Must be set before FindShopObject, which reads the class from currentUser.
  currentUser = character;
  character.transform().SetPosition(characterPosition);
  if (auto* purchasable = character.GetComponent<Stats::PurchasableObject>())
    purchasable->SetCharacterButton(&gameObject());
  TakeAbilityFrom(character);
  FindShopObject();
}

void CharacterButtonControl::ResetCurrentUser(bool beDestroyed) {
  // The destroy has to come before the reset, which loses the only handle this slot has on the
  // character. On an empty slot the method only clears the fields.
  if (beDestroyed && currentUser) scene().Destroy(*currentUser);
  currentUser.reset();
  ability = nullptr;
  shopObject.reset();
}

void CharacterButtonControl::TakeAbilityFrom(const GameObject& character) {
  const auto* current = character.GetComponent<Ability::CurrentAbility>();
  // A character without a CurrentAbility leaves ability null, and a press in ability mode then
  // does nothing.
  ability = current ? current->GetCurrentAbility() : nullptr;
}

void CharacterButtonControl::FindShopObject() {
  auto userClass = CurrentUserClass();
  // With no class or no match, shopObject keeps its old value, so a change of occupant must go
  // through ResetCurrentUser first.
  if (!userClass || !shopPanelContent) return;
  // Hidden rows are searched too, since the shop may be closed at this moment.
  for (Shop::ShopObject* row : shopPanelContent->GetComponentsInChildren<Shop::ShopObject>(true)) {
    const Stats::CharacterShopStat* entry = row->shopStat;
    if (entry && ClassOf(entry->objectToBuy.get()) == userClass) {
      shopObject = row;
      return;
    }
  }
}

std::optional<Stats::CharacterClass> CharacterButtonControl::CurrentUserClass() const {
  return ClassOf(currentUser.get());
}

// ---- look ---------------------------------------------------------------------------------

void CharacterButtonControl::SetButtonMode(ButtonMode mode) {
  buttonMode = mode;
  if (!image) FindReferences();
  if (!image) return;
  engine::Color c = image->color;
  // Only the alpha changes: outside buying mode it is 0, which hides the image but keeps its
  // colour for later.
  c.a = mode == ButtonMode::Buying ? kBuyingAlpha : 0;
  image->color = c;
}

void CharacterButtonControl::SetImageColor(engine::Color color) {
  if (!image) FindReferences();
  if (image) image->color = color;
}

// ---- save file ----------------------------------------------------------------------------

engine::Json CharacterButtonControl::CaptureAsJToken() {
  engine::Json state = engine::Json::object();
  // An empty slot writes an object without "userClass", which RestoreFinished reads as empty.
  if (auto userClass = CurrentUserClass()) state["userClass"] = std::string(NameOf(*userClass));
  return state;
}

void CharacterButtonControl::RestoreFromJToken(const engine::Json& state) {
  // If Awake has yet to run, this flag keeps the starter out; if it has already run, the reset
  // below removes the starter.
  restored_ = true;
  ResetCurrentUser(true);
  // Nothing is placed yet, because the later checks depend on ownership and on the other slots,
  // which may not be restored at this point.
  pendingRecord_ = state;
}

void CharacterButtonControl::RestoreFinished() {
  if (!pendingRecord_) return;
  // The record is taken out and cleared before any check, so it is used once whichever return is
  // reached, and a second call does nothing.
  engine::Json state = std::move(*pendingRecord_);
  pendingRecord_.reset();
  const std::string slot = SlotName(gameObject());
  if (!state.is_object()) {
    engine::LogWarning("CharacterButtonControl '", slot, "': saved state ", state.dump(),
                       " is not an object; the slot stays empty");
    return;
  }
  auto member = state.find("userClass");
  if (member == state.end()) return;  // an empty slot
  if (!member->is_string()) {
    engine::LogWarning("CharacterButtonControl '", slot, "': saved \"userClass\" ", member->dump(),
                       " is not a class name; the slot stays empty");
    return;
  }
  auto userClass = engine::EnumFromString<Stats::CharacterClass>(member->get<std::string>());
  if (!userClass) {
    engine::LogWarning("CharacterButtonControl '", slot, "': saved \"userClass\" ", member->dump(),
                       " names no character class; the slot stays empty");
    return;
  }
  // Filled only when no template comes back, and worded as the middle of the warning: the saved
  // class, then for example "is not owned", then "the slot stays empty".
  std::string refusal;
  GameObject* source = RestorableTemplate(*userClass, refusal);
  if (!source) {
    engine::LogWarning("CharacterButtonControl '", slot, "': saved \"userClass\" ", member->dump(), " ", refusal,
                       "; the slot stays empty");
    return;
  }
  GameObject& clone = scene().Instantiate(*source, characterPosition);
  clone.SetName(source->name());
  currentUser = clone;
  if (auto* purchasable = clone.GetComponent<Stats::PurchasableObject>())
    purchasable->SetCharacterButton(&gameObject());
  // Unlike in BuyCharacter, the ability comes from the clone. There is no purchase either, since
  // the template was already checked to be owned.
  TakeAbilityFrom(clone);
  FindShopObject();
}

// The checks run in order and the first to fail supplies the refusal, so a class that is both of
// the wrong type and not owned is reported for its type.
GameObject* CharacterButtonControl::RestorableTemplate(Stats::CharacterClass userClass, std::string& refusal) const {
  GameObject* source = Shop::TemplateOf(scene(), userClass);
  if (!source) {
    refusal = "has no stored template";
    return nullptr;
  }
  const auto* stats = source->GetComponent<Stats::BaseStats>();
  const Stats::CharacterShopStat* entry = stats->GetShopStats();
  if (!entry) {
    refusal = "is not sold in the shop";
    return nullptr;
  }
  // A slot takes back only characters of its own type, even if the save names another.
  if (entry->characterType != characterType) {
    refusal = std::string("is ") + std::string(engine::EnumToString(entry->characterType)) + ", not " +
              std::string(engine::EnumToString(characterType));
    return nullptr;
  }
  if (!Shop::IsOwned(source)) {
    refusal = "is not owned";
    return nullptr;
  }
  // If two records name the same class, the slot that finishes first gets the character; the
  // second finds it here and stays empty.
  for (const CharacterButtonControl* other : AllSlots(scene()))
    if (other != this && other->CurrentUserClass() == userClass) {
      refusal = "already stands in '" + SlotName(other->gameObject()) + "'";
      return nullptr;
    }
  return source;
}

}  // namespace Kestrow::Core
