#pragma once
// BattleStatistics: what one battle came to, for the report on the victory and defeat panels:
// how long it ran, how many enemies fell, the coins and diamonds it brought by source, and the
// damage each of the player's characters dealt. It lives on the game controller's object and
// listens (Observer) to the controller's wave events: a battle's record opens at waweStarted and
// closes when the controller turns back to the menu; income that arrives afterwards (the wave's
// diamonds, givers paid at waweCompleted, a boss box opened in the menu) still joins the record
// until the next battle opens a new one.
//
// The figures come from where the game already acts, never from the screen: Health reports
// every hit it takes and every death, the droppers, givers, reward panel and controller report
// what they pay. They find this component through BattleLog, a scene system, so a hit costs a
// pointer test and nothing is searched.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"

namespace Kestrow::Stats {

class Health;

enum class IncomeSource { Drops = 0, WaveReward = 1, Givers = 2, Boxes = 3 };
inline constexpr int kIncomeSourceCount = 4;

// Damage dealt by one of the player's characters in one battle.
struct DamageLine {
  engine::Handle<engine::GameObject> dealer;  // empty once the character is gone
  std::string className;  // CharacterClass name ("FlameEnt"); the object's name without one
  std::string sprite;     // the character's picture, for the report
  double damage = 0;      // health taken off enemies (overkill not counted)
};

struct BattleReport {
  int wave = 0;             // the wave number the battle was fought as (1-based)
  bool finished = false;    // the battle is over
  bool won = false;
  float duration = 0;       // seconds of game time
  int enemiesDefeated = 0;
  std::array<double, kIncomeSourceCount> coins{};
  std::array<int, kIncomeSourceCount> diamonds{};
  int boxesDropped = 0;
  std::vector<DamageLine> damage;  // in order of first hit

  double TotalCoins() const;
  int TotalDiamonds() const;
  // The `count` biggest dealers, biggest first (ties keep the order of first hit).
  std::vector<DamageLine> TopDealers(size_t count) const;
};

class BattleStatistics : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Opens a fresh record for the battle fought as `wave`; Finish closes the battle part of it.
  void Begin(int wave);
  void Finish(bool won);
  bool IsRecording() const { return recording_; }

  // A hit that took `dealt` health off `victim`; `killed` when it brought the victim down.
  void RecordHit(engine::GameObject* instigator, const Health& victim, double dealt, bool killed);
  void RecordIncome(IncomeSource source, double coins, int diamonds);
  void RecordBoxDropped();

  const BattleReport& report() const { return report_; }
  // Goes up with every change, so a panel redraws only when there is something new.
  uint64_t version() const { return version_; }

  // The scene's statistics component, or null (scenes without one: tests, the template store).
  static BattleStatistics* Of(engine::Scene& scene);

 private:
  DamageLine& LineFor(engine::GameObject& dealer);

  BattleReport report_;
  bool recording_ = false;
  bool subscribed_ = false;
  uint64_t version_ = 0;
};

// What a payer calls after paying: `coins` and `diamonds` join the running battle's record.
void RecordBattleIncome(engine::Scene& scene, IncomeSource source, double coins, int diamonds);

// The scene's one BattleStatistics, for the code that reports to it.
class BattleLog : public engine::SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  engine::Handle<BattleStatistics> statistics;
};

}  // namespace Kestrow::Stats
