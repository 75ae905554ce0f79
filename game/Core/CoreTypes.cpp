#include "game/Core/CoreTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Combat/CombatTarget.h"
#include "game/Combat/CooldownStore.h"
#include "game/Combat/Projectile.h"
#include "game/Control/DestroyAfterEffect.h"
#include "game/Control/EnemyController.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ObjectSpawner.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Mana.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Sound/AudioManager.h"
#include "game/Theme/ThemeSettings.h"
#include "game/UI/ShopPanel.h"
#include "game/UI/UIControl.h"
#include "game/UI/WawePassPanel.h"

namespace Kestrow::Core {

void RegisterCoreTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<ShowHideGameobjects>("Kestrow.Core.ShowHideGameobjects");
  r.RegisterComponent<ObjectSpawner>("Kestrow.Core.ObjectSpawner");
  r.RegisterComponent<CharacterButtonControl>("Kestrow.Core.CharacterButtonControl");
  r.RegisterComponent<LanguageSettings>("Kestrow.Core.LanguageSettings");

  // The battle flow talks to these before their own folders register them; each folder's
  // registration takes them over when it arrives (registering a name twice is harmless).
  r.RegisterComponent<Mana>("Kestrow.Mana");
  r.RegisterDataAsset<Ability::Ability>("Kestrow.Ability.Ability");
  r.RegisterComponent<Ability::CurrentAbility>("Kestrow.Ability.CurrentAbility");
  r.RegisterComponent<Combat::CombatTarget>("Kestrow.Combat.CombatTarget");
  r.RegisterComponent<Combat::CooldownStore>("Kestrow.Combat.CooldownStore");
  r.RegisterComponent<Combat::Projectile>("Kestrow.Combat.Projectile");
  r.RegisterComponent<Control::DestroyAfterEffect>("Kestrow.Control.DestroyAfterEffect");
  r.RegisterComponent<Control::EnemyController>("Kestrow.Control.EnemyController");
  r.RegisterComponent<Saving::SavingWrapper>("Kestrow.Saving.SavingWrapper");
  r.RegisterComponent<Shop::Purse>("Kestrow.Shop.Purse");
  r.RegisterComponent<Sound::AudioManager>("Kestrow.Sound.AudioManager");
  r.RegisterComponent<Theme::ThemeSettings>("Kestrow.Theme.ThemeSettings");
  r.RegisterComponent<UI::ShopPanel>("Kestrow.UI.ShopPanel");
  r.RegisterComponent<UI::UIControl>("Kestrow.UI.UIControl");
  r.RegisterComponent<UI::WawePassPanel>("Kestrow.UI.WawePassPanel");
}

}  // namespace Kestrow::Core
