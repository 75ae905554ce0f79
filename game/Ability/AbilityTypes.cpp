/*
 * Binds classes of the ability folder to fixed text names in the engine's type registry. Each call
 * pairs a C++ type, given as the template argument, with a string that spells its namespace and
 * class with dots. The compiler doesn't compare the two, so a renamed class keeps its old
 * registered name until the string is changed as well, and a wrong pairing still builds. Classes
 * that sit on game objects go through RegisterComponent, and authored assets through
 * RegisterDataAsset.
 */
#include "game/Ability/AbilityTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Ability/Ability.h"
#include "game/Ability/AbilityControl.h"
#include "game/Ability/AliveFilter.h"
#include "game/Ability/CameraShake.h"
#include "game/Ability/CameraShakeEffect.h"
#include "game/Ability/ColorEffect.h"
#include "game/Ability/ContinuousDamageAreaEffect.h"
#include "game/Ability/ContinuousHealthEffect.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/CyanColorEffect.h"
#include "game/Ability/DelayCompositeEffect.h"
#include "game/Ability/DelayedClickTargeting.h"
#include "game/Ability/DurabilityEffect.h"
#include "game/Ability/HealthEffect.h"
#include "game/Ability/ImmediateTargeting.h"
#include "game/Ability/LocationTargeting.h"
#include "game/Ability/NearestFilter.h"
#include "game/Ability/PoisonEffect.h"
#include "game/Ability/PositionFilter.h"
#include "game/Ability/SelectAreaInTarget.h"
#include "game/Ability/SelectingRandomObjectFilter.h"
#include "game/Ability/SoundEffect.h"
#include "game/Ability/SpawnTargeting.h"
#include "game/Ability/TagFilter.h"
#include "game/Ability/TargetedPointInRandomObjectFilter.h"
#include "game/Ability/TargetedPointInTargetEffect.h"
#include "game/Ability/SpeedEffect.h"
#include "game/Ability/ForceEffect.h"
#include "game/Ability/WindEffect.h"
#include "game/Ability/SpawnWindPrefab.h"
#include "game/Ability/MovingTargetPointEffect.h"
#include "game/Ability/WaterBladeEffect.h"
#include "game/Ability/HitRateEffect.h"
#include "game/Ability/FallingObject.h"
#include "game/Ability/MultipleSpawnEffect.h"
#include "game/Ability/SpawnFallingObjectEffect.h"
#include "game/Ability/MultipleSpawnGameobject.h"
#include "game/Ability/SpawnInInstigatorEffect.h"
#include "game/Ability/SpawnInTargetEffect.h"
#include "game/Ability/SpawnTargetPrefabEffect.h"

namespace Kestrow::Ability {

void RegisterAbilityTypes() {
  // Bound by reference so that the calls below fill the registry Get() hands out and not a local
  // copy.
  auto& r = engine::TypeRegistry::Get();
  r.RegisterDataAsset<Ability>("Kestrow.Ability.Ability");
  // CurrentAbility derives from engine::Component and sits on a character, hence the component
  // call. The Ability registered above is the asset that its `ability` field points to.
  r.RegisterComponent<CurrentAbility>("Kestrow.Ability.CurrentAbility");
  r.RegisterComponent<AbilityControl>("Kestrow.Ability.AbilityControl");

  r.RegisterDataAsset<DelayedClickTargeting>("Kestrow.Ability.DelayedClickTargeting");
  r.RegisterDataAsset<SpawnTargeting>("Kestrow.Ability.SpawnTargeting");
  r.RegisterDataAsset<LocationTargeting>("Kestrow.Ability.LocationTargeting");
  // This class and the four after it have no include under their own names, so their definitions
  // come in through the other headers. Dropping a targeting include that looks unused can break
  // these lines.
  r.RegisterDataAsset<FullMapTargeting>("Kestrow.Ability.FullMapTargeting");
  r.RegisterDataAsset<SelfTargeting>("Kestrow.Ability.SelfTargeting");
  r.RegisterDataAsset<ProjectileLauncherTargeting>("Kestrow.Ability.ProjectileLauncherTargeting");
  r.RegisterDataAsset<NoTargeting>("Kestrow.Ability.NoTargeting");
  r.RegisterDataAsset<ContinuousTargeting>("Kestrow.Ability.ContinuousTargeting");

  // AliveFilter declares no fields, yet it still needs its entry: the name is what identifies the
  // type to the registry.
  r.RegisterDataAsset<AliveFilter>("Kestrow.Ability.AliveFilter");
  r.RegisterDataAsset<TagFilter>("Kestrow.Ability.TagFilter");
  r.RegisterDataAsset<PositionFilter>("Kestrow.Ability.PositionFilter");
  r.RegisterDataAsset<NearestFilter>("Kestrow.Ability.NearestFilter");
  r.RegisterDataAsset<SelectingRandomObjectFilter>("Kestrow.Ability.SelectingRandomObjectFilter");
  r.RegisterDataAsset<TargetedPointInRandomObjectFilter>("Kestrow.Ability.TargetedPointInRandomObjectFilter");
  r.RegisterDataAsset<SelectAreaInTarget>("Kestrow.Ability.SelectAreaInTarget");

  r.RegisterDataAsset<HealthEffect>("Kestrow.Ability.HealthEffect");
  // Of this class's public members only hitRate is a declared field; healthEffect and damageCount
  // are worked out at each use and are not authored.
  r.RegisterDataAsset<ContinuousHealthEffect>("Kestrow.Ability.ContinuousHealthEffect");
  r.RegisterDataAsset<ContinuousDamageAreaEffect>("Kestrow.Ability.ContinuousDamageAreaEffect");
  r.RegisterDataAsset<PoisonEffect>("Kestrow.Ability.PoisonEffect");
  r.RegisterDataAsset<DurabilityEffect>("Kestrow.Ability.DurabilityEffect");
  r.RegisterDataAsset<TargetedPointInTargetEffect>("Kestrow.Ability.TargetedPointInTargetEffect");

  r.RegisterDataAsset<CyanColorEffect>("Kestrow.Ability.CyanColorEffect");
  // At this scope ColorEffect is the class with the short green flash. CyanColorEffect also has a
  // method called ColorEffect, which is unrelated to this entry.
  r.RegisterDataAsset<ColorEffect>("Kestrow.Ability.ColorEffect");
  r.RegisterDataAsset<CameraShakeEffect>("Kestrow.Ability.CameraShakeEffect");
  r.RegisterDataAsset<SoundEffect>("Kestrow.Ability.SoundEffect");
  r.RegisterDataAsset<DelayCompositeEffect>("Kestrow.Ability.DelayCompositeEffect");
  // A component among data assets: CameraShake sits on the camera and runs the shake, while the
  // CameraShakeEffect asset registered above only finds it and passes on its settings. Swapping
  // the two kinds of call would not match their base classes.
  r.RegisterComponent<CameraShake>("Kestrow.Ability.CameraShake");
  r.RegisterDataAsset<SpeedEffect>("Kestrow.Ability.SpeedEffect");
  r.RegisterDataAsset<ForceEffect>("Kestrow.Ability.ForceEffect");
  r.RegisterDataAsset<WindEffect>("Kestrow.Ability.WindEffect");
  r.RegisterDataAsset<SpawnWindPrefab>("Kestrow.Ability.SpawnWindPrefab");
  r.RegisterDataAsset<MovingTargetPointEffect>("Kestrow.Ability.MovingTargetPointEffect");
  r.RegisterDataAsset<WaterBladeEffect>("Kestrow.Ability.WaterBladeEffect");
  r.RegisterDataAsset<HitRateEffect>("Kestrow.Ability.HitRateEffect");
  r.RegisterDataAsset<SpawnInTargetEffect>("Kestrow.Ability.SpawnInTargetEffect");
  r.RegisterDataAsset<SpawnInInstigatorEffect>("Kestrow.Ability.SpawnInInstigatorEffect");
  r.RegisterDataAsset<SpawnTargetPrefabEffect>("Kestrow.Ability.SpawnTargetPrefabEffect");
  r.RegisterDataAsset<MultipleSpawnEffect>("Kestrow.Ability.MultipleSpawnEffect");
  r.RegisterDataAsset<MultipleSpawnGameobject>("Kestrow.Ability.MultipleSpawnGameobject");
  r.RegisterDataAsset<SpawnFallingObjectEffect>("Kestrow.Ability.SpawnFallingObjectEffect");
  // Registered as a component, unlike the SpawnFallingObjectEffect asset above it.
  r.RegisterComponent<FallingObject>("Kestrow.Ability.FallingObject");
}

}  // namespace Kestrow::Ability
