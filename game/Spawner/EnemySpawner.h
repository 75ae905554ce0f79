#pragma once
// EnemySpawner: runs one battle from its wave plan. The game-mode controller clones the template
// chosen for the wave, configures the clone and activates it; from then on the spawner counts
// down each sub-wave, sends its teams, sends the boss after the last one, and ends the battle
// when no enemy is left alive. The clone consumes its own copy of the plan and is destroyed at
// the end of the battle.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/KeptComponent.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/MiniBossesSO.h"
#include "game/Spawner/Wawe.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::Spawner {

class EnemySpawner : public engine::Component {
 public:
  enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2, FINISH = 3 };

  // ---- authored ----
  std::vector<Wawe> wawes;
  float xPointBoss = 0;  // where mini-bosses appear
  float xPointEnt = 0;   // where ordinary enemies, the boss and theme enemies appear
  float minY = 0;
  float maxY = 0;
  float bossCountdown = 3;  // seconds between the last sub-wave and the boss
  MiniBossesSO* miniBossData = nullptr;
  MiniBossesSO* carsData = nullptr;
  bool hasBoss = false;

  // ---- run time ----
  SpawnState state = SpawnState::COUNTING;
  int nextWawe = 0;
  float waweTime = 0;  // left on the wave bar
  float totalWaweTime = 0;
  engine::RoutineHandle waweCoroutine;
  engine::RoutineHandle finishSpawnerCoroutine;
  std::vector<engine::Handle<engine::GameObject>> secondBosses;
  std::vector<engine::Handle<engine::GameObject>> thirdBosses;
  engine::Handle<engine::GameObject> bossPrefab;
  engine::Handle<engine::GameObject> boss;
  bool wasBossSpawned = false;
  engine::Handle<engine::Slider> waweSlider;
  engine::Handle<engine::Slider> bossSlider;
  engine::Handle<engine::Text> bossSliderText;
  bool isPowerfulWave = false;
  float powerRange = 0;  // percent
  int passedWaveAmount = 1;
  float yLocation = 0;
  engine::Handle<Core::ShowHideGameobjects> gameController;
  double totalReward = 0;

  static void DeclareFields(engine::Fields<EnemySpawner>& f);

  void Awake() override;
  void Start() override;
  void Update() override;
  void Validate(std::vector<std::string>& problems) const override;

  void ConfigEnemySpawner(engine::Slider* waveBar, engine::Slider* bossBar, engine::Text* bossBarText,
                          bool powerfulWave, float power, int passedWaves, engine::GameObject* bossTemplate,
                          engine::GameObject* themeEnemy);
  // Seconds the whole plan takes from now, read from the counters as they stand; also resets
  // the wave bar's time to it.
  float CalculateTotalTime();
  double GetTotalCoinReward() const;
  // Records who is alive among the enemies in the scene and tells whether the battle goes on.
  bool EnemyIsAlive();

 private:
  struct AliveRecord {
    engine::Handle<engine::GameObject> enemy;
    uint64_t creationOrder = 0;  // the enemy's, kept for when it is gone
    engine::KeptComponent<Stats::Health> health;
    bool alive = false;
  };

  engine::Routine SpawnWawe(int waweIndex);
  engine::Routine SpawnBoss();
  engine::Routine FinishSpawner();
  void WaweCompleted();
  bool IsBossMode(const Enemies& group) const;
  void SpawnEnemy(const Enemies& group, bool isBossMode);
  engine::GameObject* GetProperMiniBoss(const Enemies& group) const;
  void ShowBossBar(bool show);
  void SetWaveBarToMax();

  // The boss bar's figure as last written, and the health it shows.
  struct WrittenText {
    bool written = false;
    double points = 0;
    std::string text;
  };
  WrittenText bossText_;

  // One record per enemy seen, in creation order like the registry, so that a frame's check
  // walks both lists side by side instead of looking every enemy up.
  std::vector<AliveRecord> isEnemyAliveControl_;
};

}  // namespace Kestrow::Spawner
