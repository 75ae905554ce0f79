/*
 * Keeps one shared controller handle, which NoteEnemyPowerRateSource replaces and
 * CurrentEnemyPowerRate reads on demand.
 */
#include "game/Stats/EnemyPowerRate.h"

#include "engine/core/Scene.h"
#include "game/Core/ShowHideGameobjects.h"

namespace Kestrow::Stats {

namespace {
// Being local to the function, the handle is built on first use, whatever the static
// initialization order.
engine::Handle<Core::ShowHideGameobjects>& Source() {
  static engine::Handle<Core::ShowHideGameobjects> source;
  return source;
}
}  // namespace

double CurrentEnemyPowerRate() {
  if (Core::ShowHideGameobjects* controller = Source().get()) return controller->GetEnemyPowerRate();
  return kNeutralEnemyPowerRate;
}

void NoteEnemyPowerRateSource(engine::Scene& scene) {
  if (!scene.runsLifecycle()) return;
  engine::GameObject* object = scene.FindWithTag("GameController");
  if (!object) return;
  // A scene without a controller never gets here, so the earlier handle stays.
  if (auto* controller = object->GetComponent<Core::ShowHideGameobjects>()) Source() = controller;
}

}  // namespace Kestrow::Stats
