#include "game/UI/UIControl.h"

#include "game/Spawner/EnemySpawner.h"

namespace Kestrow::UI {

void UIControl::SetCurrentSpawner(Spawner::EnemySpawner* spawner) {
  currentSpawner = spawner;
  if (spawner) ++currentSpawnerIndex;
}

}  // namespace Kestrow::UI
