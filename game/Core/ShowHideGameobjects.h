#pragma once
// ShowHideGameobjects: the one game-mode controller of the screen, on the object tagged
// "GameController". It switches between the menu and the battle, owns the wave counter, starts
// every battle, runs the fixed return to the menu afterwards, raises the three wave events the
// rest of the game listens to (Observer), grows the enemies after each won battle and fades
// between menu and battle music.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ButtonMode.h"
#include "game/Saving/IJsonSaveable.h"

namespace Kestrow::Saving {
class SavingWrapper;
}
namespace Kestrow::Shop {
class Purse;
}
namespace Kestrow::Spawner {
class EnemySpawner;
class SpawnerData;
}  // namespace Kestrow::Spawner
namespace Kestrow::Stats {
class EnemyUpgradeSystem;
class InfinitiveStats;
}
namespace Kestrow::UI {
class WawePassPanel;
}

namespace Kestrow::Core {

class ShowHideGameobjects : public engine::Component, public Saving::IJsonSaveable {
 public:
  // ---- authored ----
  std::vector<engine::Handle<engine::GameObject>> firstClosed;  // battle-only objects
  std::vector<engine::Handle<engine::GameObject>> firstOpened;  // menu-only objects
  engine::Handle<engine::Button> cancelAbilityButton;
  Spawner::SpawnerData* spawnerData = nullptr;
  Stats::EnemyUpgradeSystem* enemyUpgradeSystem = nullptr;  // growth percentage per wave; 2 % without it
  engine::Handle<engine::Slider> waweSlider;
  engine::Handle<engine::Slider> bossSlider;
  engine::Handle<engine::Text> bossSliderText;
  engine::Handle<engine::GameObject> victoryPanel;   // template
  engine::Handle<engine::GameObject> defeatedPanel;  // template
  engine::Handle<engine::GameObject> wavePassInfo;
  engine::Handle<engine::Text> powerRateText;
  engine::Handle<UI::WawePassPanel> wawePassPanel;
  // Reference enemy asset: its damage rate is the global enemy power rate.
  Stats::InfinitiveStats* baseEnemyStats = nullptr;
  engine::Handle<engine::AudioSource> winSound;       // once, when a battle is won
  engine::Handle<engine::AudioSource> lostSound;      // once, when it is lost
  engine::Handle<engine::AudioSource> warSound;       // battle music
  engine::Handle<engine::AudioSource> bossWaveSound;  // music of every fifth wave
  engine::Handle<engine::AudioSource> menuSound;      // menu music
  float warSoundVolume = 0;
  float bossSoundVolume = 0;
  float menuSoundVolume = 1;
  bool isInEditor = false;  // development switch: no automatic save on pause or quit

  // ---- found when created ----
  engine::Handle<engine::GameObject> shopPanel;
  engine::Handle<engine::GameObject> buyingInfoPanel;
  engine::Handle<engine::GameObject> gameCanvas;
  engine::Handle<engine::GameObject> upgradeButtonPanel;
  engine::Handle<engine::GameObject> tower;
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> manaText;
  engine::Handle<Saving::SavingWrapper> savingWrapper;
  engine::Handle<Shop::Purse> playerPurse;
  engine::Handle<engine::AudioSource> flameSound;

  // ---- run time ----
  int currentEnemySpawnerIndex = 0;  // zero-based index of the next wave
  bool isGameMode = false;
  bool isInMenu = true;
  bool isSaveable = false;
  bool isAbilityMode = false;
  bool isPowerfulWave = false;
  int passedWaveAmount = 1;
  double reward = 250;
  double enemyPowerRate = 0.99;
  engine::RoutineHandle loadMenuCoroutine;
  engine::RoutineHandle manaTextCoroutine;

  engine::Event waweStarted;
  engine::Event waweCompleted;
  engine::Event waveCompletedSuccessfully;

  static void DeclareFields(engine::Fields<ShowHideGameobjects>& f);

  void Awake() override;
  void Start() override;

  void StartGame();
  void LoadMenu(bool isWaweCompleted, bool isGameStopped);
  void UpgradeEnemies(float upgradePercen);

  int GetCurrentWawe() const { return currentEnemySpawnerIndex + 1; }
  double GetEnemyPowerRate() const { return enemyPowerRate; }
  Stats::EnemyUpgradeSystem* GetUpgradeSystem() const { return enemyUpgradeSystem; }
  void SetReward(double value) { reward = value; }
  double GetRewardCoinAmount() const { return reward; }
  void SetAbilityMode(bool value) { isAbilityMode = value; }
  bool IsAbilityMode() const { return isAbilityMode; }
  void SetCancelAbilityButton(bool setActive);
  void ShowManaText();
  bool IsInMenu() const { return isInMenu; }
  bool IsSaveable() const { return isSaveable; }
  bool IsInEditor() const { return isInEditor; }
  // The music of the coming (or running) wave: boss music on waves 5, 10, 15 ...
  engine::AudioSource* GetWarSound() const;
  Spawner::EnemySpawner* SelectSpawnerType(int currentSpawnerIndex) const;
  // From wave 7 on, with `chance` percent, the battle gets one theme enemy at a random moment.
  void SpawnThemeEnemy(Spawner::EnemySpawner& spawner, int chance);

  engine::Json CaptureAsJToken() override;
  void RestoreFromJToken(const engine::Json& state) override;

 private:
  void WaveAction() {}
  void PassWave();
  void FindReferences();
  void SetButtonsMode(ButtonMode mode);
  void OpenMenuGameobjects(bool isActive);
  void OpenGameobjectsInGame();
  void StartCooldownForAutoAbilities();
  void StartWarMusic();
  void StopWarSound();

  engine::Routine SpawnEnemySpawner();
  engine::Routine LoadMenuCoroutine(bool isWaweCompleted, bool isGameStopped);
  engine::Routine ShowVictoryPanel();
  engine::Routine ClosePanelWithDelay(float delay);
  engine::Routine StartInfoTextCoroutine(float powerRange);
  engine::Routine ManaTextRoutine();
  // Fades a music in from silence, 0.05 every 0.05 s, up to the target volume.
  engine::Routine StartSound(engine::Handle<engine::AudioSource> sound, float targetVolume);
  // Fades a music out, 0.1 every 0.05 s, and stops it.
  engine::Routine StopSound(engine::Handle<engine::AudioSource> sound);
};

}  // namespace Kestrow::Core
