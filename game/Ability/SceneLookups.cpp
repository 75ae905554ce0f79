#include "game/Ability/SceneLookups.h"

#include "engine/core/Scene.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Mana.h"

namespace Kestrow::Ability {

Core::ShowHideGameobjects* FindGameController(engine::Scene& scene) {
  // The tag index answers without a scan; automatic abilities ask every frame they are refused.
  if (engine::GameObject* o = scene.FindWithTag("GameController"))
    if (auto* controller = o->GetComponent<Core::ShowHideGameobjects>()) return controller;
  return scene.FindObjectOfType<Core::ShowHideGameobjects>();
}

engine::GameObject* FindMainPlayer(engine::Scene& scene) { return scene.FindWithTag("Player"); }

Mana* FindMana(engine::GameObject* mainPlayer) { return mainPlayer ? mainPlayer->GetComponent<Mana>() : nullptr; }

}  // namespace Kestrow::Ability
