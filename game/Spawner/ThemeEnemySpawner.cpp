/*
 * Waits for a random moment within the given lifetime, then places one enemy at the entry point of
 * the EnemySpawner on the same object. ConfigureThemeEnemy must run before Start, which draws the
 * moment from totalTime.
 */
#include "game/Spawner/ThemeEnemySpawner.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Spawner/EnemySpawner.h"

namespace Kestrow::Spawner {

void ThemeEnemySpawner::ConfigureThemeEnemy(float lifetime, engine::GameObject* enemyTemplate) {
  themeEnemy = enemyTemplate;
  totalTime = lifetime;
}

void ThemeEnemySpawner::Start() { spawningTime = engine::Random().Range(0.0f, totalTime); }

void ThemeEnemySpawner::Update() {
  if (isSpawned) return;
  timer += time().deltaTime;
  if (timer <= spawningTime) return;
  // Set before the checks below, so a missing spawner or template uses up the single attempt.
  isSpawned = true;
  auto* spawner = GetComponent<EnemySpawner>();
  if (!spawner || !themeEnemy) return;
  float y = engine::Random().Range(spawner->minY, spawner->maxY);
  spawner->yLocation = y;
  scene().Instantiate(*themeEnemy, {spawner->xPointEnt, y});
}

}  // namespace Kestrow::Spawner
