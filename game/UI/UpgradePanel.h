#pragma once
// UpgradePanel: the tower upgrade panel of the menu. It shows the tower's next upgrade cost and
// its level, buys tower levels with coins (the tower grows its health, the player's level
// follows the tower's, and the tower opens slots and changes its picture on towerUpgraded),
// and opens the tower skin and theme panels.
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrow::Sound {
class AudioManager;
}
namespace Kestrow::Stats {
class BaseStats;
class CurrentLevelControl;
class UpgradeSystemSO;
}  // namespace Kestrow::Stats

namespace Kestrow::UI {

class UpgradePanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> upgradeTowerButton;
  engine::Handle<engine::Text> towerCostText;
  engine::Handle<engine::Text> towerLevelText;
  Stats::UpgradeSystemSO* towerUpgradeData = nullptr;  // the tower's health table
  engine::Handle<engine::Button> towerSkinButton;
  engine::Handle<engine::GameObject> towerSkinPanel;
  engine::Handle<engine::Button> openThemeButton;
  engine::Handle<engine::GameObject> themePanel;

  // ---- found ----
  engine::Handle<engine::GameObject> tower;   // tag "Tower"
  engine::Handle<engine::GameObject> player;  // tag "Player"
  engine::Handle<Stats::BaseStats> towerStats;
  engine::Handle<Stats::CurrentLevelControl> towerLevel;
  engine::Handle<Sound::AudioManager> audioManager;
  engine::Handle<engine::AudioSource> strongPopup;

  engine::Event towerUpgraded;  // after a bought tower level, before the panel refreshes

  static void DeclareFields(engine::Fields<UpgradePanel>& f);

  void Awake() override;
  void Start() override;

  void UpgradeTower();
  void Refresh();
  Stats::UpgradeSystemSO* GetTowerUpgradeData() const { return towerUpgradeData; }
  // The coins the next tower level costs (0 without a tower).
  double GetTowerCost() const;
  // The cost as the panel shows it: a whole number, halves to even, saturated at the top.
  static std::string FormatCost(double cost);

 private:
  void FindReferences();
  void GrowTowerHealth();

  bool started_ = false;
};

}  // namespace Kestrow::UI
