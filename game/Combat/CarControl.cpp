/*
 * Runs the car's crew from choice to release. Start subscribes to the car's death and fills
 * selectedEnemies, which ReleaseEnemies later spawns from. Two flags mark the progress: releasing_
 * is set when the death is handled, released_ only once the crew is out, and CarriesPassengers
 * reads the second. The wreck removes itself at the end of the same routine.
 */
#include "game/Combat/CarControl.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Stats/Health.h"

namespace Kestrow::Combat {

void CarControl::DeclareFields(engine::Fields<CarControl>& f) {
  f.Add("enemies", &CarControl::enemies);
  f.Add("isDemonCar", &CarControl::isDemonCar);
  f.Add("demon", &CarControl::demon);
  f.Add("head1", &CarControl::head1);
  f.Add("head2", &CarControl::head2);
  f.Add("head3", &CarControl::head3);
  f.Add("goblinHead", &CarControl::goblinHead);
  f.Add("bigamachiHead", &CarControl::bigamachiHead);
  f.Add("soldierHead", &CarControl::soldierHead);
  f.Add("orcHead", &CarControl::orcHead);
  f.Add("demonHead", &CarControl::demonHead);
  f.Add("toleranceX", &CarControl::toleranceX);
  f.Add("toleranceY", &CarControl::toleranceY);
}

void CarControl::Start() {
  auto* health = GetComponent<Stats::Health>();
  if (health) health->die.Subscribe(*this, [this] { OnDie(); });
  else engine::LogError("CarControl on '", gameObject().name(), "' has no Health: its passengers never get out");
  // The crew is drawn before the death check below, so a car that is already wrecked still has
  // passengers to release.
  SelectEnemies();
  // Wrecked before its first frame (a hit in the frame it came): the `die` it missed.
  if (health && health->IsDead()) OnDie();
}

void CarControl::SelectEnemies() {
  selectedEnemies.clear();
  if (isDemonCar) {
    if (!demon) {
      engine::LogError("CarControl on '", gameObject().name(), "' is a demon car without a demon template");
      return;
    }
    // All seats hold a handle to the same template, so a crew is never mixed.
    selectedEnemies.assign(enemyCount, demon);
    ShowHeads(demonHead.get());
    return;
  }
  if (enemies.empty()) {
    engine::LogError("CarControl on '", gameObject().name(), "' has no passenger kinds: it carries nobody");
    return;
  }
  // The result indexes the list directly, so the upper bound has to be exclusive: four kinds give
  // 0 to 3.
  int index = engine::Random().Range(0, int(enemies.size()));
  // An unset entry leaves the crew empty: no heads are shown, CarriesPassengers stays false and
  // the wreck releases nobody.
  if (!enemies[size_t(index)]) return;
  selectedEnemies.assign(enemyCount, enemies[size_t(index)]);
  ShowHeads(HeadForIndex(index));
}

// By position in the list, not by the passenger's kind: the list is authored in head order.
engine::GameObject* CarControl::HeadForIndex(int index) const {
  switch (index) {
    case 0: return goblinHead.get();
    case 1: return bigamachiHead.get();
    case 2: return soldierHead.get();
    default: return orcHead.get();
  }
}

void CarControl::ShowHeads(const engine::GameObject* headTemplate) {
  // Without a head template the car just shows no heads; its passengers are already chosen and
  // still come out.
  if (!headTemplate) return;
  for (engine::GameObject* anchor : {head1.get(), head2.get(), head3.get()})
    if (anchor) scene().Instantiate(*headTemplate, anchor);
}

// Health raises `die` once per death; the guard keeps a second raise (a revived car, a
// direct call) from letting out a second crew.
void CarControl::OnDie() {
  if (releasing_) return;
  releasing_ = true;
  StartRoutine(ReleaseEnemies());
}

engine::Routine CarControl::ReleaseEnemies() {
  co_await engine::WaitSeconds(kReleaseDelay);
  engine::Vec2 at = transform().position();
  engine::RandomSource& random = engine::Random();
  for (const auto& passenger : selectedEnemies) {
    if (!passenger) continue;
    // Each passenger gets its own draw: with the wreck at x 4 and toleranceX 1.5, it lands between
    // x 2.5 and 5.5.
    engine::Vec2 spot{at.x + random.Range(-toleranceX, toleranceX), at.y + random.Range(-toleranceY, toleranceY)};
    scene().Instantiate(*passenger, spot);
  }
  // Set only after the loop, so CarriesPassengers stays true until the passengers are in the scene
  // and the wave has no gap without a living enemy.
  released_ = true;
  if (auto* health = GetComponent<Stats::Health>()) health->MakeCharacterDead();
  co_await engine::WaitSeconds(kRemoveDelay);
  scene().Destroy(gameObject());
}

}  // namespace Kestrow::Combat
