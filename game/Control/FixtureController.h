#pragma once
// FixtureController: turns a fixture (a mounted weapon) after the shots its launcher fires.
// While the last shot exists the fixture hunts around that shot's aim, turning at
// `rotatingSpeed` degrees per second towards it; once the shot is gone it stays still.
#include "engine/core/GameObject.h"

namespace Kestrow::Combat {
class ProjectileLauncher;
}

namespace Kestrow::Control {

class FixtureController : public engine::Component {
 public:
  // ---- authored ----
  float rotatingSpeed = 25;  // degrees per second

  // ---- found ----
  engine::Handle<Combat::ProjectileLauncher> projectileLauncher;

  static void DeclareFields(engine::Fields<FixtureController>& f) {
    f.Add("rotatingSpeed", &FixtureController::rotatingSpeed);
  }

  void Awake() override;
  void Update() override;
};

}  // namespace Kestrow::Control
