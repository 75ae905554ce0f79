#pragma once
// CarControl: the boss car, an enemy vehicle that carries three passengers and lets them out
// when it is wrecked. At start it picks one passenger kind for all three seats and shows that
// kind's head at each of its three head anchors; about 0.2 s after its Health raises `die` the
// passengers climb out around the wreck, and the car goes 0.05 s later.
//
// The car sits on an enemy template next to EnemyController (enemy type Car) and Health. Until
// its passengers are out it still counts as a living enemy for the end of the wave (see
// CarriesPassengers), so a car that falls last cannot end the battle with its crew inside.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace Kestrow::Combat {

class CarControl : public engine::Component {
 public:
  static constexpr int enemyCount = 3;  // seats
  static constexpr float kReleaseDelay = 0.2f;  // seconds from `die` to the passengers stepping out
  static constexpr float kRemoveDelay = 0.05f;  // and from there to the wreck's removal

  // ---- authored ----
  // Passenger kinds; the head shown follows the drawn index: 0 goblin, 1 bigamachi, 2 soldier,
  // any other orc.
  std::vector<engine::Handle<engine::GameObject>> enemies;
  bool isDemonCar = false;
  engine::Handle<engine::GameObject> demon;  // the passenger of a demon car (template)
  engine::Handle<engine::GameObject> head1, head2, head3;  // anchors inside the car
  engine::Handle<engine::GameObject> goblinHead, bigamachiHead, soldierHead, orcHead, demonHead;  // templates
  float toleranceX = 0;  // passengers land within +-toleranceX, +-toleranceY of the car
  float toleranceY = 0;

  // ---- run time ----
  std::vector<engine::Handle<engine::GameObject>> selectedEnemies;  // the three passengers, chosen at start

  static void DeclareFields(engine::Fields<CarControl>& f);

  void Start() override;

  // True from the car's start until its passengers have been let out (none chosen: false).
  // The spawner keeps the wave open while a wrecked car still carries them.
  bool CarriesPassengers() const { return !released_ && !selectedEnemies.empty(); }
  bool HasReleased() const { return released_; }

 private:
  void SelectEnemies();
  engine::GameObject* HeadForIndex(int index) const;
  void ShowHeads(const engine::GameObject* headTemplate);
  void OnDie();
  engine::Routine ReleaseEnemies();

  bool releasing_ = false;  // `die` came once; later raises start nothing
  bool released_ = false;
};

}  // namespace Kestrow::Combat
