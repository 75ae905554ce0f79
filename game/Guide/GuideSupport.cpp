/*
 * Decides whether a guide takes part in this run and keeps the time scale right around a guide's
 * pause. A guide calls JoinNewGame first and must stop if it answers false, since its object is
 * then being destroyed. SpeedBeforePause has to be read before the guide sets the scale to 0, and
 * its result is later given to ResumeAfterPause.
 */
#include "game/Guide/GuideSupport.h"

#include "engine/core/Scene.h"
#include "game/Ability/SceneLookups.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Guide/BoxGuide.h"
#include "game/Guide/PlayerGuide.h"
#include "game/Guide/UpgradeGuide.h"
#include "game/Saving/SavingWrapper.h"
#include "game/UI/PauseGamePanel.h"

namespace Kestrow::Guide {

bool IsNewGame(engine::Scene& scene) {
  if (auto* wrapper = scene.FindObjectOfType<Saving::SavingWrapper>(true); wrapper && wrapper->loadedAtStart)
    return false;
  Core::ShowHideGameobjects* controller = Ability::FindGameController(scene);
  return controller && controller->currentEnemySpawnerIndex == 0;
}

bool JoinNewGame(engine::Component& guide, engine::Handle<Core::ShowHideGameobjects>& controller) {
  engine::Scene& scene = guide.scene();
  if (!controller) controller = Ability::FindGameController(scene);
  if (controller && IsNewGame(scene)) return true;
  scene.Destroy(guide.gameObject());
  return false;
}

void RemoveGuides(engine::Scene& scene) {
  for (auto* g : scene.FindObjectsOfType<PlayerGuide>(true)) scene.Destroy(g->gameObject());
  for (auto* g : scene.FindObjectsOfType<UpgradeGuide>(true)) scene.Destroy(g->gameObject());
  for (auto* g : scene.FindObjectsOfType<BoxGuide>(true)) scene.Destroy(g->gameObject());
}

void Show(const engine::Handle<engine::GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}

float SpeedBeforePause(engine::Scene& scene) {
  const float running = scene.time().timeScale;
  if (running > 0) return running;
  // With the scale at 0 and the panel holding 2, the answer is 2. The fallback of 1 keeps a caller
  // from resuming at 0, which would leave the game frozen.
  if (auto* panel = scene.FindObjectOfType<UI::PauseGamePanel>(); panel && panel->lastTimeScale > 0)
    return panel->lastTimeScale;
  return 1;
}

void ResumeAfterPause(engine::Scene& scene, const Core::ShowHideGameobjects* controller, float speed) {
  if (!controller || !controller->isGameMode) return;
  // Finding the panel counts as the game being held: a speed of 2 is stored in it, and the scale
  // itself is left alone.
  if (auto* panel = scene.FindObjectOfType<UI::PauseGamePanel>()) {
    panel->lastTimeScale = speed;
    return;
  }
  scene.time().timeScale = speed;
}

}  // namespace Kestrow::Guide
