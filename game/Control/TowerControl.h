#pragma once
// TowerControl: the tower's growth and look. As the tower levels up it opens one more
// character slot at the levels its BuildingConfigSO lists, and at a skin's level it hammers
// for a moment (four strikes) and shows the new picture. It keeps the skin the player chose in
// the skin panel, and saves the number of open slots and the picture.
//
// Lives on the scene's tower (tag "Tower"), beside its BaseStats, Health and
// CurrentLevelControl. Observer: it listens to the upgrade panel's towerUpgraded.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Saving/IJsonSaveable.h"

namespace Kestrow::Item {
class ItemSO;
}
namespace Kestrow::Stats {
class BuildingConfigSO;
class CurrentLevelControl;
}  // namespace Kestrow::Stats
namespace Kestrow::UI {
class UpgradePanel;
}

namespace Kestrow::Control {

class TowerControl : public engine::Component, public Saving::IJsonSaveable {
 public:
  static constexpr float kHammerGap = 0.1f;        // between the first strikes
  static constexpr float kLastStrikeWait = 0.4f;   // after the fourth, before the new picture
  static constexpr float kHammerLifetime = 3;
  static constexpr float kSoundLifetime = 2;
  static constexpr float kVfxLifetime = 4;
  static constexpr int kAlwaysOpenSlots = 3;       // a new game never closes these

  // ---- authored ----
  engine::Handle<UI::UpgradePanel> upgradePanel;
  Stats::BuildingConfigSO* buildingConfig = nullptr;
  // The slot objects around the tower, in slot order; each holds its slot button as its first child.
  std::vector<engine::Handle<engine::GameObject>> characterButtons;
  engine::Handle<engine::GameObject> hammerVFX;        // template
  std::vector<engine::Vec2> hammerTransforms;          // the four strike positions
  engine::Handle<engine::GameObject> upgradeVFX;       // template
  engine::Vec2 vfxTransform{0, 0};
  engine::Handle<engine::GameObject> upgradeSound;     // template with an AudioSource that plays on awake
  std::vector<Item::ItemSO*> towerSkins;               // offered by the skin panel

  // ---- found / run time ----
  Item::ItemSO* selectedSkin = nullptr;
  engine::Handle<Stats::CurrentLevelControl> currentLevelControl;

  static void DeclareFields(engine::Fields<TowerControl>& f);

  void Awake() override;
  void Start() override;
  void Validate(std::vector<std::string>& problems) const override;

  // After a bought tower level: one more slot at a listed level, a new picture at a skin's level.
  void UpdateTower();
  // A new game: the picture of the tower's level, and slots 3 and up closed and emptied.
  void ResetTower();
  void ConfigButtonAmount();
  void ConfigTowerSprite();
  void ResetButtonAmount();
  int CalculateActiveButtonAmount() const;
  const std::vector<Item::ItemSO*>& GetTowerSkins() const { return towerSkins; }
  void SetSelectedSkin(Item::ItemSO* towerSkin) { selectedSkin = towerSkin; }
  // The tower's picture now (a sprite path).
  void SetTowerSprite(const std::string& sprite);
  const std::string& GetTowerSprite() const;

  int GetTowerLevel() const;
  bool IsUpgradeEffectRunning() const;

  // {"buttonAmount": open slots, "currentImageIndex": the imageData entry of the picture}.
  engine::Json CaptureAsJToken() override;
  // Opens slots up to the saved count (never closes one) and shows the saved picture at
  // once; counts and indices that are not whole numbers within the lists are ignored.
  void RestoreFromJToken(const engine::Json& state) override;

 private:
  engine::Routine UpgradeEffect(int classIndex);
  void Strike(engine::Vec2 at);
  int CurrentImageIndex() const;

  engine::RoutineHandle upgradeEffect_;
};

}  // namespace Kestrow::Control
