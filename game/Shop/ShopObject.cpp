/*
 * Draws one shop row from its catalogue entry and opens the buying panel for it. ConfigureRow runs
 * at every enable and repaints the owned and locked looks from current progress; OpenInfoPanel
 * works out the object and mode anew at each touch and hands them to the panel. The
 * characterBought flag links the owned look to the saved state: buying sets it, capture writes it,
 * and restore applies it through ShowCost.
 */
#include "game/Shop/ShopObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Saving/SaveFile.h"
#include "game/Shop/ShopCharacters.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/PurchasableObject.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/ShopPanel.h"
#include "game/Utils/NumberFormat.h"

namespace Kestrow::Shop {

using engine::GameObject;

void ShopObject::DeclareFields(engine::Fields<ShopObject>& f) {
  f.Add("shopStat", &ShopObject::shopStat);
  f.Add("priceText", &ShopObject::priceText);
  f.Add("objectName", &ShopObject::objectName);
  f.Add("unlockLevel", &ShopObject::unlockLevel);
  f.Add("availableText", &ShopObject::availableText);
  f.Add("buyButton", &ShopObject::buyButton);
  f.Add("characterImage", &ShopObject::characterImage);
  f.Add("abilityImage", &ShopObject::abilityImage);
  f.Add("unlockPanel", &ShopObject::unlockPanel);
  f.Add("objectsToDeactive", &ShopObject::objectsToDeactive);
}

// Fills only the handles that are still empty, so it can be called repeatedly; Awake, Start and
// OpenInfoPanel all do, which picks up panels that were not there earlier.
void ShopObject::FindReferences() {
  engine::Scene& s = scene();
  if (!infoPanel)
    if (GameObject* o = s.FindWithTag("BuyingInfoPanel")) infoPanel = o->GetComponent<UI::BuyingInfoPanel>();
  if (!gameController)
    if (GameObject* o = s.FindWithTag("GameController")) gameController = o->GetComponent<Core::ShowHideGameobjects>();
  if (!shopPanel && shopStat) {
    const char* tag = shopStat->characterType == Stats::CharacterType::Fixture ? "FixtureShop Panel" : "EntShop Panel";
    if (GameObject* o = s.FindWithTag(tag)) shopPanel = o->GetComponent<UI::ShopPanel>();
  }
  // With no catalogue entry or no tagged panel, the panel that contains this row is used.
  if (!shopPanel) shopPanel = gameObject().GetComponentInParent<UI::ShopPanel>();
}

void ShopObject::Awake() {
  FindReferences();
  if (shopStat) explanation = shopStat->explanation;
}

void ShopObject::OnEnable() { ConfigureRow(); }

void ShopObject::Start() {
  FindReferences();
  if (buyButton) buyButton->onClick.Subscribe(*this, [this] { OpenInfoPanel(); });
}

void ShopObject::ConfigureRow() {
  if (!shopStat) {
    engine::LogError("ShopObject '", gameObject().name(), "': no catalogue entry");
    return;
  }
  const GameObject* character = shopStat->objectToBuy.get();
  // When the catalogue object has no stats the class keeps its previous value, at first the
  // field's default.
  if (const Stats::BaseStats* stats = StatsOf(character)) shopObjectClass = stats->GetCharacterClass();
  if (objectName) objectName->text = shopStat->GetName();
  const double price = shopStat->price;
  if (priceText) priceText->text = Utils::GetValueBasedOnUnit(price) + Utils::MakeUnitTransformation(price);
  selectedObject = shopStat->objectToBuy;
  // This only ever switches the owned look on; a row already marked as bought is not reset here
  // when the character is not owned.
  if (IsOwned(character)) DeactiveCostGameobjects();

  if (IsLocked()) {
    if (buyButton) buyButton->interactable = false;
    if (unlockPanel) unlockPanel->SetActive(true);
    PaintImages(engine::Color::Black());
    // Clearing the flag makes the next unlocked pass restore the white tint; while the row stays
    // unlocked, later passes skip the repainting.
    isPainted = false;
    if (unlockLevel) unlockLevel->text = shopStat->GetLockText();
    // Replaces the price written above, so a locked row does not reveal it.
    if (priceText) priceText->text = std::string(Stats::CharacterShopStat::kLockedPriceText);
  } else {
    // Rows with unlock level 1 skip this block, leaving the button and lock panel as they were.
    if (shopStat->unlockLevel != 1) {
      if (buyButton) buyButton->interactable = true;
      if (unlockPanel) unlockPanel->SetActive(false);
      if (priceText) priceText->text = std::to_string(shopStat->price);
    }
    if (!isPainted) {
      PaintImages(engine::Color::White());
      isPainted = true;
    }
  }
  isConfigureDone = true;
}

bool ShopObject::IsLocked() const { return shopStat && shopStat->IsLocked(scene()); }

void ShopObject::PaintImages(engine::Color color) {
  if (characterImage)
    for (engine::Image* picture : characterImage->GetComponentsInChildren<engine::Image>(true)) picture->color = color;
  if (abilityImage) abilityImage->color = color;
}

void ShopObject::OpenInfoPanel() {
  FindReferences();
  if (!shopStat || !infoPanel) return;
  // Checked again here, so a touch on a locked row opens nothing whatever state the button is in.
  if (IsLocked()) return;
  // The mode is worked out afresh at every touch: a remembered one may name a slot that no
  // longer holds this class (after a Take off or a move).
  selectedObject.reset();
  shopMode = UI::ShopMode::SelectUnavailableCharacter;
  Core::CharacterButtonControl* target = shopPanel ? shopPanel->GetButtonToAddCharacter() : nullptr;
  // First choice: the target slot already holds this class, so the panel edits the character
  // standing there. Without a shop panel there is no target and this case cannot apply.
  if (target && target->CurrentUserClass() == shopObjectClass) {
    selectedObject = target->GetCurrentUser();
    shopMode = UI::ShopMode::SelectCurrentCharacter;
  }
  if (shopMode != UI::ShopMode::SelectCurrentCharacter) {
    GameObject* stored = TemplateOf(scene(), shopObjectClass);
    // Second choice: the stored template, but only if it is owned. For an owned class that is not
    // in the target slot, this yields SelectPurchasedCharacter.
    if (IsOwned(stored)) {
      selectedObject = stored;
      shopMode = UI::ShopMode::SelectPurchasedCharacter;
    }
  }
  // Last choice: the catalogue object. It also covers a slot that reports the class but gives no
  // user, so the mode is recomputed to match the new object.
  if (!selectedObject) {
    selectedObject = shopStat->objectToBuy;
    shopMode = IsOwned(selectedObject.get()) ? UI::ShopMode::SelectPurchasedCharacter
                                          : UI::ShopMode::SelectUnavailableCharacter;
  }
  if (!selectedObject) return;
  infoPanel->ConfigureInfoPanel(shopStat->price, characterImage.get(), *selectedObject, shopMode,
                                objectName ? objectName->text : shopStat->GetName(), shopStat->GetAbilityName(),
                                shopPanel.get(), this);
}

void ShopObject::ShowCost(bool show) {
  // The price objects and the owned text are opposites: show = false hides the first and reveals
  // the second.
  for (const auto& o : objectsToDeactive)
    if (o) o->SetActive(show);
  if (availableText) availableText->SetActive(!show);
}

void ShopObject::DeactiveCostGameobjects() {
  characterBought = true;
  ShowCost(false);
}

// The copy taken in Awake serves only when there is no catalogue entry.
std::string ShopObject::GetExplanation() const { return shopStat ? shopStat->GetExplanation() : explanation; }

engine::Json ShopObject::CaptureAsJToken() { return characterBought; }

void ShopObject::RestoreFromJToken(const engine::Json& state) {
  if (!state.is_boolean()) {
    engine::LogWarning("ShopObject '", gameObject().name(), "': saved state ", Saving::ForConsole(state),
                       " is not a boolean; the row keeps its look");
    return;
  }
  characterBought = state.get<bool>();
  // A restored false brings the price back, until ConfigureRow next finds the character owned.
  ShowCost(!characterBought);
}

}  // namespace Kestrow::Shop
