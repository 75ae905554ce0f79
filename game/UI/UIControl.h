#pragma once
// UIControl: the always-visible battle screen on the game canvas (tag "GameCanvas"). So far only
// what the game flow talks to: the upgrade panel it hands out and the running spawner it shows.
#include "engine/core/GameObject.h"

namespace Kestrow::Spawner {
class EnemySpawner;
}

namespace Kestrow::UI {

class UIControl : public engine::Component {
 public:
  engine::Handle<engine::GameObject> upgradePanel;

  engine::Handle<Spawner::EnemySpawner> currentSpawner;
  int currentSpawnerIndex = 0;  // how many spawners have registered

  static void DeclareFields(engine::Fields<UIControl>& f) { f.Add("upgradePanel", &UIControl::upgradePanel); }

  void SetCurrentSpawner(Spawner::EnemySpawner* spawner);
  void RefreshUI() {}
};

}  // namespace Kestrow::UI
