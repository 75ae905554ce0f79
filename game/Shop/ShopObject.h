#pragma once
// ShopObject: one row of a shop list, for one catalogue character: its name, picture, price
// and lock state, or the owned look once it is bought. Touching the row opens the buying panel
// in the mode that fits the target slot and what the player owns. The row saves whether it
// shows the owned look.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Stats/CharacterClass.h"
#include "game/UI/ShopMode.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Stats {
class CharacterShopStat;
}
namespace Kestrow::UI {
class BuyingInfoPanel;
class ShopPanel;
}  // namespace Kestrow::UI

namespace Kestrow::Shop {

class ShopObject : public engine::Component, public Saving::IJsonSaveable {
 public:
  // ---- authored ----
  Stats::CharacterShopStat* shopStat = nullptr;
  engine::Handle<engine::Text> priceText;
  engine::Handle<engine::Text> objectName;
  engine::Handle<engine::Text> unlockLevel;    // the lock text
  engine::Handle<engine::GameObject> availableText;  // shown once owned
  engine::Handle<engine::Button> buyButton;
  engine::Handle<engine::GameObject> characterImage;  // copied into the buying panel
  engine::Handle<engine::Image> abilityImage;
  engine::Handle<engine::GameObject> unlockPanel;      // shown while locked
  std::vector<engine::Handle<engine::GameObject>> objectsToDeactive;  // the price and its coin

  // ---- run time ----
  engine::Handle<engine::GameObject> selectedObject;  // what the buying panel will edit
  Stats::CharacterClass shopObjectClass = Stats::CharacterClass::SnowEnt;
  UI::ShopMode shopMode = UI::ShopMode::SelectUnavailableCharacter;  // of the last opening
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<UI::BuyingInfoPanel> infoPanel;
  engine::Handle<UI::ShopPanel> shopPanel;
  std::string explanation;  // English, whatever the language
  bool isPainted = false;
  bool characterBought = false;
  bool isConfigureDone = false;

  static void DeclareFields(engine::Fields<ShopObject>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Name, price, owned look and lock state, from the catalogue and the current progress.
  void ConfigureRow();
  // The row's touch: the buying panel for this character.
  void OpenInfoPanel();
  // The owned look: the price goes, the "owned" text shows.
  void DeactiveCostGameobjects();
  std::string GetExplanation() const;
  bool IsLocked() const;

  // The bare boolean `characterBought`.
  engine::Json CaptureAsJToken() override;
  void RestoreFromJToken(const engine::Json& state) override;

 private:
  void FindReferences();
  void PaintImages(engine::Color color);
  void ShowCost(bool show);
};

}  // namespace Kestrow::Shop
