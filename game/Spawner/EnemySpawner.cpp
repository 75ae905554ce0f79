/*
 * Drives a battle as a small state machine stepped by Update: COUNTING lowers the current
 * sub-wave's countdown, SPAWNING lasts while the SpawnWawe routine sends teams, and WAITING
 * follows the last sub-wave. ConfigEnemySpawner has to come before Start, which works out the
 * reward and the bar's length while the plan's counters are still untouched. Update and SpawnWawe
 * then use those counters up in place. In WAITING, EnemyIsAlive decides when FinishSpawner may
 * start, and an expected boss holds that back until SpawnBoss sets wasBossSpawned.
 */
#include "game/Spawner/EnemySpawner.h"

#include "game/Reward/RandomDropper.h"
#include "game/Stats/RandomDropConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Combat/CarControl.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/EnemyUpgradeSystem.h"
#include "game/Stats/Health.h"
#include "game/UI/UIControl.h"

namespace Kestrow::Spawner {

using engine::GameObject;

namespace {
// Health figures are shown rounded, without decimals.
std::string WholeNumberText(double value) {
  char buffer[64];
  // std::round takes halves away from zero, so 2.5 shows as 3; "%.0f" alone would normally round
  // it to the even 2.
  std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
  return buffer;
}

// A mini-boss replaces an enemy of its own kind: the first template of the list with the class
// of the enemy it stands in for.
GameObject* FirstOfClass(const std::vector<engine::Handle<GameObject>>& bosses, const GameObject& enemy) {
  auto* enemyStats = enemy.GetComponent<Stats::BaseStats>();
  if (!enemyStats) return nullptr;
  for (const auto& candidate : bosses) {
    auto* stats = candidate ? candidate->GetComponent<Stats::BaseStats>() : nullptr;
    if (stats && stats->characterClass == enemyStats->characterClass) return candidate.get();
  }
  return nullptr;
}

// A wrecked car is still in the battle until its passengers are out.
bool CarriesPassengers(const GameObject& enemy) {
  // An enemy without a CarControl carries nobody, so for it only its health counts in
  // EnemyIsAlive.
  const auto* car = enemy.GetComponent<Combat::CarControl>();
  return car && car->CarriesPassengers();
}
}  // namespace

void EnemySpawner::DeclareFields(engine::Fields<EnemySpawner>& f) {
  f.Add("wawes", &EnemySpawner::wawes);
  f.Add("xPointBoss", &EnemySpawner::xPointBoss);
  f.Add("xPointEnt", &EnemySpawner::xPointEnt);
  f.Add("minY", &EnemySpawner::minY);
  f.Add("maxY", &EnemySpawner::maxY);
  f.Add("bossCountdown", &EnemySpawner::bossCountdown);
  f.Add("miniBossData", &EnemySpawner::miniBossData);
  f.Add("carsData", &EnemySpawner::carsData);
  f.Add("hasBoss", &EnemySpawner::hasBoss);
}

// Collects every problem instead of stopping at the first, each with its place in the plan, such
// as "wawes/0/enemies/2". Negative amounts are refused because SpawnWawe passes over a group only
// when its waweAmount is exactly 0 and takes the sum of the amounts as its number of teams.
void EnemySpawner::Validate(std::vector<std::string>& problems) const {
  if (wawes.empty()) problems.push_back("a wave plan needs at least one sub-wave (\"wawes\" is empty)");
  for (size_t w = 0; w < wawes.size(); ++w) {
    for (size_t g = 0; g < wawes[w].enemies.size(); ++g) {
      const Enemies& group = wawes[w].enemies[g];
      std::string where = "wawes/" + std::to_string(w) + "/enemies/" + std::to_string(g);
      if (!group.enemyType) problems.push_back(where + ": enemyType is not set");
      if (group.waweAmount < 0 || group.baseEnemyAmount < 0)
        problems.push_back(where + ": waweAmount and baseEnemyAmount cannot be negative");
    }
  }
}

void EnemySpawner::Awake() {
  if (GameObject* controller = scene().FindWithTag("GameController"))
    gameController = controller->GetComponent<Core::ShowHideGameobjects>();
}

// Only stores what it is given. Start reads the wave bar to set its maximum, so a call after Start
// would leave the bar with the wrong scale.
void EnemySpawner::ConfigEnemySpawner(engine::Slider* waveBar, engine::Slider* bossBar, engine::Text* bossBarText,
                                      bool powerfulWave, float power, int passedWaves, GameObject* bossTemplate,
                                      GameObject* /*themeEnemy: theme enemies come from ThemeEnemySpawner*/) {
  waweSlider = waveBar;
  bossSlider = bossBar;
  bossSliderText = bossBarText;
  isPowerfulWave = powerfulWave;
  powerRange = power;
  passedWaveAmount = passedWaves;
  bossPrefab = bossTemplate;
}

void EnemySpawner::Start() {
  if (waweSlider) waweSlider->interactable = false;
  if (auto* ui = scene().FindObjectOfType<UI::UIControl>()) ui->SetCurrentSpawner(this);
  // Reward and total time are taken here, before the first Update: later the countdowns have run
  // down and the team counts have been lowered, and both results would come out too small.
  totalReward = GetTotalCoinReward();
  if (gameController) gameController->SetReward(totalReward);
  totalWaweTime = CalculateTotalTime();
  if (waweSlider) waweSlider->SetMaxValue(totalWaweTime);
  if (miniBossData) {
    for (GameObject* t : miniBossData->GetBosses(BossType::SecondLevel)) secondBosses.emplace_back(t);
    for (GameObject* t : miniBossData->GetBosses(BossType::ThirdLevel)) thirdBosses.emplace_back(t);
  }
  if (wawes.empty()) {
    // Content checks refuse such a template; one built in code just has nothing to send.
    engine::LogError("EnemySpawner on '", gameObject().name(), "' has no sub-waves");
    // WAITING keeps Update from indexing the empty plan and lets it go straight to the check for
    // living enemies.
    state = SpawnState::WAITING;
  }
}

// Adds up the same waits that Update and SpawnWawe go through; the waits after the last enemy of a
// team and after the last team count too. With a countdown of 5, a spawnRate of 0.5 and one group
// of 3 teams of 4 with a teamCountdown of 2, that is 5 + 0.5 * 4 * 3 + 2 * 3 = 17 seconds.
float EnemySpawner::CalculateTotalTime() {
  float total = 0;
  for (const Wawe& wawe : wawes) {
    float waweSeconds = wawe.waweCountdown;
    for (const Enemies& group : wawe.enemies)
      waweSeconds += wawe.spawnRate * float(group.baseEnemyAmount) * float(group.waweAmount) +
                     group.teamCountdown * float(group.waweAmount);
    total += waweSeconds;
  }
  waweTime = total;
  return total;
}

// Estimates the coins from the ordinary enemies of the plan: 3 teams of 4 enemies with 50 health
// and a ratio of 0.1 give 12 * 5 = 60. Mini-bosses are counted as the enemies they replace, and
// the final boss is not included. A group without a template or without Health adds nothing.
double EnemySpawner::GetTotalCoinReward() const {
  double total = 0;
  for (const Wawe& wawe : wawes) {
    for (const Enemies& group : wawe.enemies) {
      if (!group.enemyType) continue;
      const GameObject& enemy = group.enemyType->gameObject();
      auto* health = enemy.GetComponent<Stats::Health>();
      if (!health) continue;
      // Coins per point of full health come from the enemy's drop table.
      auto* dropper = enemy.GetComponent<Reward::RandomDropper>();
      double coinRatio = dropper && dropper->dropConfig ? dropper->dropConfig->GetCoinRatioWithoutModifier() : 0.0;
      total += double(group.waweAmount) * double(group.baseEnemyAmount) * (health->GetInitialHealth() * coinRatio);
    }
  }
  return total;
}

void EnemySpawner::Update() {
  float dt = time().deltaTime;
  if (wasBossSpawned && boss) {
    if (auto* health = boss->GetComponent<Stats::Health>()) {
      if (health->IsDead()) {
        ShowBossBar(false);
      } else {
        double points = health->GetHealthPoints();
        if (bossSlider) bossSlider->SetValue(float(points));
        // Formatted only when the figure can have changed: the bar is redrawn every frame.
        const bool shown = bossText_.written && points == bossText_.points && bossSliderText &&
                           bossSliderText->text == bossText_.text;
        // The label's own text is part of the comparison, so a figure overwritten elsewhere is
        // written again even if the boss's health has not changed.
        if (bossSliderText && !shown) {
          bossSliderText->text = WholeNumberText(points);
          bossText_ = {true, points, bossSliderText->text};
        }
      }
    }
  }
  if (state != SpawnState::WAITING) waweTime -= dt;
  if (waweSlider) waweSlider->SetValue(waweTime);
  if (state != SpawnState::WAITING) {
    // A reference, not a copy: the countdown is lowered in the plan itself, where
    // CalculateTotalTime reads it.
    Wawe& current = wawes[size_t(nextWawe)];
    // The routine starts on a later frame than the one that takes the countdown below zero. The
    // countdown then stays negative while teams are sent, so the IsRunning check is what prevents
    // a second routine for the same sub-wave.
    if (current.waweCountdown >= 0) {
      current.waweCountdown -= dt;
    } else if (!scene().routines().IsRunning(waweCoroutine)) {
      waweCoroutine = StartRoutine(SpawnWawe(nextWawe));
    }
  }
  // The order of the conditions matters: enemies are recorded only once all sub-waves are out, and
  // no longer once the finish has begun. The finishing handle is not cleared afterwards, so a
  // battle finishes only once.
  if (state == SpawnState::WAITING && finishSpawnerCoroutine.empty() && !EnemyIsAlive())
    finishSpawnerCoroutine = StartRoutine(FinishSpawner());
}

// Sends the teams of one sub-wave in random order, one team per pass. The references into the plan
// are held across the waits, so wawes and its enemies lists must not be resized while this runs.
engine::Routine EnemySpawner::SpawnWawe(int waweIndex) {
  state = SpawnState::SPAWNING;
  Wawe& wawe = wawes[size_t(waweIndex)];
  float total = 0;
  // The sum is the number of passes. Each pass takes one team off a group, so some group still has
  // a team whenever the loop below picks, and the retry can end. An empty sub-wave gives 0 and
  // picks nothing.
  for (const Enemies& group : wawe.enemies) total += float(group.waweAmount);
  engine::RandomSource& random = engine::Random();
  for (int j = 0; float(j) < total; ++j) {
    Enemies* group = nullptr;
    do {
      // Each pick is even over the groups, not over the teams left: of two groups with 1 and 3
      // teams, either is equally likely to go first. Drawing an emptied group just means drawing
      // again.
      group = &wawe.enemies[size_t(random.Range(0, int(wawe.enemies.size())))];
    } while (group->waweAmount == 0);
    bool isBossMode = IsBossMode(*group);
    bool bossSpawned = false;
    for (int k = 0; k < group->baseEnemyAmount; ++k) {
      // The mini-boss takes the place of the team's first enemy: a team of 4 becomes one mini-boss
      // and three ordinary enemies.
      if (isBossMode && !bossSpawned) {
        SpawnEnemy(*group, true);
        bossSpawned = true;
      } else {
        SpawnEnemy(*group, false);
      }
      co_await engine::WaitSeconds(wawe.spawnRate);
    }
    group->waweAmount -= 1;
    co_await engine::WaitSeconds(group->teamCountdown);
  }
  WaweCompleted();
}

// Rolled once per team. bossChance is a percentage compared with a whole number drawn from 0 up,
// so 25 succeeds on draws 0 to 24.
bool EnemySpawner::IsBossMode(const Enemies& group) const {
  if (!group.hasMiniBoss || group.bossChance <= 0) return false;
  return group.bossChance > float(engine::Random().Range(0, 100));
}

void EnemySpawner::SpawnEnemy(const Enemies& group, bool isBossMode) {
  float x = isBossMode ? xPointBoss : xPointEnt;
  float y = engine::Random().Range(minY, maxY);
  yLocation = y;
  GameObject* enemyTemplate = nullptr;
  if (isBossMode) enemyTemplate = GetProperMiniBoss(group);  // none: the team is one enemy short
  else if (group.enemyType) enemyTemplate = &group.enemyType->gameObject();
  if (!enemyTemplate) return;
  // The strength bonus of a powerful wave is given here, so it reaches ordinary enemies and
  // mini-bosses but not the final boss, which SpawnBoss creates itself.
  GameObject& enemy = scene().Instantiate(*enemyTemplate, {x, y});
  if (isPowerfulWave)
    if (auto* controller = enemy.GetComponent<Control::EnemyController>()) controller->TriggerStrengthState(powerRange);
}

GameObject* EnemySpawner::GetProperMiniBoss(const Enemies& group) const {
  switch (group.bossType) {
    case BossType::SecondLevel:
      return group.enemyType ? FirstOfClass(secondBosses, group.enemyType->gameObject()) : nullptr;
    case BossType::ThirdLevel:
      return group.enemyType ? FirstOfClass(thirdBosses, group.enemyType->gameObject()) : nullptr;
    case BossType::Car:
      return carsData ? carsData->SelectRandomEnemy() : nullptr;
  }
  return nullptr;
}

// Called as the last step of SpawnWawe. nextWawe moves on only if another sub-wave exists, so it
// remains a valid index after the last one.
void EnemySpawner::WaweCompleted() {
  if (size_t(nextWawe) + 1 < wawes.size()) {
    nextWawe += 1;
    state = SpawnState::COUNTING;
  } else {
    state = SpawnState::WAITING;
    if (hasBoss) StartRoutine(SpawnBoss());
  }
  waweCoroutine = {};
}

// The state is already WAITING during this delay. EnemyIsAlive still reports true because
// wasBossSpawned is not yet set, which keeps the battle open even if every other enemy is dead.
engine::Routine EnemySpawner::SpawnBoss() {
  co_await engine::WaitSeconds(bossCountdown);
  if (!bossPrefab) {
    // Without a boss template the wave could never end; go on as if the boss had come.
    engine::LogError("EnemySpawner on '", gameObject().name(), "' expects a boss but was given no boss template");
    // boss stays empty, so Update leaves the boss bar alone and the end depends only on the
    // recorded enemies.
    wasBossSpawned = true;
    co_return;
  }
  boss = &scene().Instantiate(*bossPrefab, {xPointEnt, 0});
  ShowBossBar(true);
  if (auto* health = boss->GetComponent<Stats::Health>(); health && bossSlider)
    bossSlider->SetMaxValue(float(health->GetInitialHealth()));
  // Set after the boss exists, with no wait in between, so the battle is not judged with the boss
  // counted as sent but absent.
  wasBossSpawned = true;
}

void EnemySpawner::ShowBossBar(bool show) {
  if (bossSlider) bossSlider->gameObject().SetActive(show);
  if (bossSliderText) bossSliderText->gameObject().SetActive(show);
}

void EnemySpawner::SetWaveBarToMax() {
  if (waweSlider) waweSlider->SetValue(waweSlider->maxValue());
}

// Merges the registry into the records in one pass, then asks whether any record is alive. With
// records 3 and 7 and a registry of 3, 5 and 7, enemy 3 matches, 5 is inserted before 7, and 7
// matches again. The position only moves forward, so this depends on both lists rising by creation
// order.
bool EnemySpawner::EnemyIsAlive() {
  std::vector<AliveRecord>& records = isEnemyAliveControl_;
  // A recorded enemy that no longer exists is not alive, however it left the scene. (A record
  // holds its enemy by handle, so no enemy of the registry is among those dropped here.)
  std::erase_if(records, [](const AliveRecord& r) { return !r.enemy; });
  // The registry holds every active enemy, also those destroyed during this frame: these are
  // skipped and count as what they were last seen as until they have left the scene.
  if (const auto* registry = scene().FindSystem<Control::EnemyRegistry>()) {
    size_t at = 0;  // both lists are in creation order
    for (Control::EnemyController* controller : registry->enemies()) {
      GameObject& enemy = controller->gameObject();
      if (enemy.destroyPending() || !enemy.activeInHierarchy()) continue;
      const uint64_t order = enemy.creationOrder();
      while (at < records.size() && records[at].creationOrder < order) ++at;
      if (at == records.size() || records[at].creationOrder != order) {
        records.insert(records.begin() + long(at), AliveRecord{});
        records[at].enemy = &enemy;
        records[at].creationOrder = order;
      }
      // Taken after the insertion above, which may move the vector's elements and would leave an
      // earlier reference dangling.
      AliveRecord& record = records[at];
      auto* health = record.health.Get(enemy);
      // An enemy without Health counts as alive for as long as it is seen here, and a dead car
      // does so until its passengers are out.
      record.alive = !health || !health->IsDead() || CarriesPassengers(enemy);
    }
  }
  const bool anyAlive = std::any_of(records.begin(), records.end(), [](const AliveRecord& r) { return r.alive; });
  return anyAlive || (hasBoss && !wasBossSpawned);
}

// Runs once, when nothing is left to fight. The menu and the enemy upgrades need game mode and a
// standing tower; the clean-up at the end happens in either case. Destroying the spawner's own
// object comes last because the steps before it still use this component.
engine::Routine EnemySpawner::FinishSpawner() {
  co_await engine::NextFrame();
  GameObject* tower = scene().FindWithTag("Tower");
  auto* towerHealth = tower ? tower->GetComponent<Stats::Health>() : nullptr;
  // A scene without a tower, or a tower without Health, counts as standing.
  bool towerStands = !towerHealth || towerHealth->GetHealthPoints() > 0;
  if (gameController && gameController->isGameMode && towerStands) {
    gameController->LoadMenu(true, false);
    // The wave index has already moved on; a battle that counted for several waves grows the
    // enemies once with each of their percentages.
    Stats::EnemyUpgradeSystem* strength = gameController->GetUpgradeSystem();
    // Passing 3 waves with a current wave of 7 applies the percentages for 7, 8 and 9 one after
    // another. Without an upgrade system each step uses the base percentage.
    for (int i = 0; i < passedWaveAmount; ++i) {
      int wawe = gameController->GetCurrentWawe() + i;
      gameController->UpgradeEnemies(strength ? strength->SelectStrentghPercen(wawe)
                                              : Stats::EnemyUpgradeSystem::kBaseStrengthPercentage);
    }
  }
  SetWaveBarToMax();
  if (auto* ui = scene().FindObjectOfType<UI::UIControl>()) ui->SetCurrentSpawner(nullptr);
  scene().Destroy(gameObject());
}

}  // namespace Kestrow::Spawner
