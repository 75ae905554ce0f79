/*
 * Enters the four guide components in the engine's type registry; a new guide needs its own line
 * here.
 */
#include "game/Guide/GuideTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Guide/BoxGuide.h"
#include "game/Guide/PlayerGuide.h"
#include "game/Guide/TowerButtonsGuide.h"
#include "game/Guide/UpgradeGuide.h"

namespace Kestrow::Guide {

// The strings are lookup keys, so renaming a class must not change them.
void RegisterGuideTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<PlayerGuide>("Kestrow.Guide.PlayerGuide");
  r.RegisterComponent<UpgradeGuide>("Kestrow.Guide.UpgradeGuide");
  r.RegisterComponent<BoxGuide>("Kestrow.Guide.BoxGuide");
  r.RegisterComponent<TowerButtonsGuide>("Kestrow.Guide.TowerButtonsGuide");
}

}  // namespace Kestrow::Guide
