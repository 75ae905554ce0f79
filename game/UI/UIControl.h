#pragma once
// UIControl: the always-visible battle screen on the game canvas (tag "GameCanvas"): the
// start-wave button with its short wind-up, the game-speed button, the coin, diamond,
// tower-health and wave displays, the tower health bar, the buttons that open the pause,
// options and save panels, and the fade-in when the game starts.
//
// The coin figure has its own truncating format ("1,234K"), unlike the rounding one the other
// screens use: the HUD never shows more coins than the player has.
#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Shop {
class Purse;
}
namespace Kestrow::Spawner {
class EnemySpawner;
}
namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::UI {

class WawePassPanel;

class UIControl : public engine::Component {
 public:
  static constexpr float kStartWaweWindUp = 0.8333f;  // seconds (scaled) between press and battle

  // ---- authored ----
  engine::Handle<engine::Slider> slider;  // tower health bar
  engine::Handle<engine::Button> playStopButton;
  engine::Handle<engine::Button> settingsButton;
  engine::Handle<engine::Button> startWaweButton;  // may carry an animator with the trigger "touch"
  engine::Handle<engine::Button> saveButton;
  engine::Handle<engine::Button> speedUpButton;  // with a text child
  engine::Handle<engine::GameObject> optionPanel;
  engine::Handle<engine::GameObject> upgradePanel;
  engine::Handle<engine::GameObject> wawePassPanel;
  engine::Handle<engine::GameObject> buyingInfoPanel;
  engine::Handle<engine::GameObject> characterButtonFocus;
  engine::Handle<engine::GameObject> saveLoadPanel;
  engine::Handle<engine::GameObject> boxGuidePanel;
  engine::Handle<engine::Text> towerHealthText;
  engine::Handle<engine::Text> currentWawe;
  engine::Handle<engine::Text> coinText;
  engine::Handle<engine::Text> diamondText;
  engine::Handle<engine::GameObject> faderObject;
  float fadeInTime = 1.5f;  // seconds
  float fadeDelay = 1;      // seconds

  // ---- run time ----
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<engine::GameObject> tower;
  engine::Handle<Stats::Health> towerHealth;
  engine::Handle<WawePassPanel> passPanel;
  engine::Handle<engine::GameObject> pauseGamePanel;
  engine::Handle<Shop::Purse> playerPurse;
  engine::Handle<engine::AudioSource> startWarSound;
  engine::Handle<Spawner::EnemySpawner> currentSpawner;
  int currentSpawnerIndex = 0;  // how many spawners have registered
  float lastTimeScale = 1;
  bool isClickable = true;  // the start-wave button may start a wave
  int64_t coinAmount = 0;
  std::string coinString = "0";
  std::string unit;

  static void DeclareFields(engine::Fields<UIControl>& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  // The start-wave button: the wind-up, then the battle.
  void StartGame();
  // Reward boxes forbid starting a wave until they are opened.
  void SetWarButtonState(bool clickable) { isClickable = clickable; }
  // 1x -> 1.5x -> 2x -> 3x -> 1x; any other speed goes back to 1x. Nothing while paused.
  void SpeedUpGame();
  // Handler of waweCompleted: the battle's end put the game back to 1x.
  void RefreshUI();
  // Handler of the purse's moneyChanged.
  void ConfigureCoinUnit();
  void TransformToString();
  void SetCurrentSpawner(Spawner::EnemySpawner* spawner);
  // The bar's maximum follows the tower's full health (after upgrades and resets).
  void RegenerateHealthBar();
  void OpenOptions();
  void ChangeGameDuration();
  void OpenSaveLoadPanel();
  engine::GameObject* GetBoxPanel() const { return boxGuidePanel.get(); }
  engine::GameObject* GetBuyingInfoPanel() const { return buyingInfoPanel.get(); }

  // The coin figure and its unit letter for an amount of coins.
  static void FormatCoins(double coins, int64_t& amount, std::string& figure, std::string& unitLetter);

 private:
  void FindReferences();
  void WireButtons();
  engine::Routine FadeRoutine();
  engine::Routine StartWaweRoutine();

  double formattedCoins_ = 0;  // the purse amount the coin figure was made from
  bool subscribed_ = false;
};

}  // namespace Kestrow::UI
