/*
 * Hands registration on to one function per game area, from the root types to the guides. A flag
 * local to the function makes repeated calls harmless: the first one does the work and later ones
 * return at once, so callers need not agree on who goes first.
 */
#include "game/GameTypes.h"

#include "game/Ability/AbilityTypes.h"
#include "game/Combat/CombatTypes.h"
#include "game/Control/ControlTypes.h"
#include "game/Item/ItemTypes.h"
#include "game/Core/CoreTypes.h"
#include "game/Guide/GuideTypes.h"
#include "game/Reward/RewardTypes.h"
#include "game/Saving/SavingTypes.h"
#include "game/SceneManagement/SceneManagementTypes.h"
#include "game/Shop/ShopTypes.h"
#include "game/Sound/SoundTypes.h"
#include "game/Spawner/SpawnerTypes.h"
#include "game/Stats/StatsTypes.h"
#include "game/Theme/ThemeTypes.h"
#include "game/UI/Settings/SettingsTypes.h"
#include "game/UI/UITypes.h"
#include "game/RootTypes.h"

namespace Kestrow {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a registration function that led back here would return instead
  // of starting the list again.
  done = true;
  RegisterRootTypes();
  Core::RegisterCoreTypes();
  Spawner::RegisterSpawnerTypes();
  Item::RegisterItemTypes();
  Stats::RegisterStatsTypes();
  Ability::RegisterAbilityTypes();
  Combat::RegisterCombatTypes();
  Control::RegisterControlTypes();
  Saving::RegisterSavingTypes();
  Shop::RegisterShopTypes();
  Sound::RegisterSoundTypes();
  Theme::RegisterThemeTypes();
  UI::RegisterUITypes();
  Settings::RegisterSettingsTypes();
  Reward::RegisterRewardTypes();
  SceneManagement::RegisterSceneManagementTypes();
  Guide::RegisterGuideTypes();
}

}  // namespace Kestrow
