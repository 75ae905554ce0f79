/*
 * Keeps one running BattleReport and raises a version number as its entries change. Awake
 * publishes the component in the scene's BattleLog, where reporters find it through Of; Start ties
 * Begin to waweStarted, and Finish closes the battle. Hits count only between Begin and Finish,
 * while income and boxes are added whenever they arrive.
 */
#include "game/Stats/BattleStatistics.h"

#include <algorithm>

#include "engine/core/Enum.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"

namespace Kestrow::Stats {

double BattleReport::TotalCoins() const {
  double sum = 0;
  for (double c : coins) sum += c;
  return sum;
}

int BattleReport::TotalDiamonds() const {
  int sum = 0;
  for (int d : diamonds) sum += d;
  return sum;
}

// Sorts a copy, so the report keeps its order of first hit. Damages 5, 9, 5 with a count of 2 give
// 9 and then the first 5.
std::vector<DamageLine> BattleReport::TopDealers(size_t count) const {
  std::vector<DamageLine> lines = damage;
  std::stable_sort(lines.begin(), lines.end(),
                   [](const DamageLine& a, const DamageLine& b) { return a.damage > b.damage; });
  // Without the test, a count above the list's length would pad it with blank lines.
  if (lines.size() > count) lines.resize(count);
  return lines;
}

// ---- lifecycle -------------------------------------------------------------------------------

void BattleStatistics::Awake() { scene().System<BattleLog>().statistics = this; }

void BattleStatistics::Start() {
  if (subscribed_) return;
  if (auto* controller = GetComponent<Core::ShowHideGameobjects>()) {
    // The wave number is read when the event fires, not when subscribing.
    controller->waweStarted.Subscribe(*this, [this, controller] { Begin(controller->GetCurrentWawe()); });
    subscribed_ = true;
  }
}

void BattleStatistics::Update() {
  // Leaves version_ alone, since raising it each frame would make a panel that watches it redraw
  // each frame; Finish raises it once the duration is final.
  if (recording_) report_.duration += time().deltaTime;
}

void BattleStatistics::OnDestroy() {
  // Clears the entry only while it still points here, so another component registered later keeps
  // its place.
  if (auto* log = scene().FindSystem<BattleLog>(); log && log->statistics.get() == this) log->statistics = {};
}

BattleStatistics* BattleStatistics::Of(engine::Scene& scene) {
  auto* log = scene.FindSystem<BattleLog>();
  return log ? log->statistics.get() : nullptr;
}

void RecordBattleIncome(engine::Scene& scene, IncomeSource source, double coins, int diamonds) {
  if (BattleStatistics* statistics = BattleStatistics::Of(scene)) statistics->RecordIncome(source, coins, diamonds);
}

// ---- the record ------------------------------------------------------------------------------

void BattleStatistics::Begin(int wave) {
  // version_ is not reset with the report, so a panel comparing versions still notices the new
  // battle.
  report_ = BattleReport{};
  report_.wave = wave;
  recording_ = true;
  ++version_;
}

void BattleStatistics::Finish(bool won) {
  // A second call changes nothing: the first result stands.
  if (!recording_) return;
  recording_ = false;
  report_.finished = true;
  report_.won = won;
  ++version_;
}

// Name and picture are copied at the first hit, so the line outlives its dealer. The returned
// reference holds only until the next line is added.
DamageLine& BattleStatistics::LineFor(engine::GameObject& dealer) {
  for (DamageLine& line : report_.damage)
    if (line.dealer.get() == &dealer) return line;
  DamageLine line;
  line.dealer = &dealer;
  auto* stats = dealer.GetComponent<BaseStats>();
  line.className = stats ? std::string(engine::EnumToString(stats->characterClass)) : dealer.name();
  auto* sprite = dealer.GetComponent<engine::SpriteRenderer>();
  if (!sprite) sprite = dealer.GetComponentInChildren<engine::SpriteRenderer>(true);
  if (sprite) line.sprite = sprite->sprite;
  report_.damage.push_back(std::move(line));
  return report_.damage.back();
}

void BattleStatistics::RecordHit(engine::GameObject* instigator, const Health& victim, double dealt, bool killed) {
  if (!recording_ || victim.characterType != Health::CharacterType::ENEMY) return;
  if (killed) ++report_.enemiesDefeated;
  // Enemies hurting each other (a falling car, a wind throw) and hits without a source count as
  // kills but belong to no character.
  if (instigator && dealt > 0 && instigator->tag() != "Enemy") LineFor(*instigator).damage += dealt;
  ++version_;
}

void BattleStatistics::RecordIncome(IncomeSource source, double coins, int diamonds) {
  int i = int(source);
  // Guards the fixed arrays, whose valid indexes are 0 to 3.
  if (i < 0 || i >= kIncomeSourceCount) return;
  report_.coins[size_t(i)] += coins;
  report_.diamonds[size_t(i)] += diamonds;
  ++version_;
}

void BattleStatistics::RecordBoxDropped() {
  ++report_.boxesDropped;
  ++version_;
}

}  // namespace Kestrow::Stats
