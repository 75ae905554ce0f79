#pragma once
// ThemeEnemySpawner: added to some battles' spawner to send one extra enemy of the active theme
// at a random moment of the wave. If the wave ends first, the theme enemy never comes.
#include "engine/core/GameObject.h"

namespace Kestrow::Spawner {

class ThemeEnemySpawner : public engine::Component {
 public:
  engine::Handle<engine::GameObject> themeEnemy;  // template
  float timer = 0;
  float totalTime = 0;
  float spawningTime = 0;
  bool isSpawned = false;

  void ConfigureThemeEnemy(float lifetime, engine::GameObject* enemyTemplate);

  void Start() override;
  void Update() override;
};

}  // namespace Kestrow::Spawner
