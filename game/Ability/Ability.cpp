/*
 * Runs one use of an ability in two halves. UseAbility checks the price and cooldown and hands an
 * AbilityData to the targeting strategy; TargetAquired continues from the strategy's callback,
 * filters the targets, pays and starts the effects. All state of a use lives in that AbilityData,
 * because the Ability object is shared between characters.
 */
#include "game/Ability/Ability.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Ability/FilterStrategy.h"
#include "game/Ability/ICooldownModifierProvider.h"
#include "game/Ability/SceneLookups.h"
#include "game/Ability/TargetingStrategy.h"
#include "game/Combat/CooldownStore.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Mana.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow::Ability {

void Ability::DeclareFields(engine::Fields<Ability>& f) {
  f.Add("targetingStrategy", &Ability::targetingStrategy);
  f.Add("filteringStrategies", &Ability::filteringStrategies);
  f.Add("effectStrategies", &Ability::effectStrategies);
  f.Add("isManuel", &Ability::isManuel);
  f.Add("isTargetRequired", &Ability::isTargetRequired);
  f.Add("cooldownTime", &Ability::cooldownTime);
  f.Add("manaCost", &Ability::manaCost);
}

// A missing targetingStrategy is not reported, because UseAbility then goes straight to
// TargetAquired.
void Ability::Validate(std::vector<std::string>& problems) const {
  for (const FilterStrategy* filter : filteringStrategies)
    if (!filter) problems.push_back("filteringStrategies holds an empty entry");
  for (const EffectStrategy* effect : effectStrategies)
    if (!effect) problems.push_back("effectStrategies holds an empty entry");
}

float Ability::GetCooldownModifier(const engine::GameObject* user) {
  if (!user) return 0;
  const auto* provider = user->GetComponent<ICooldownModifierProvider>();
  return provider ? provider->GetCooldownModifier() : 0;
}

void Ability::UseAbility(engine::GameObject& user) {
  engine::Scene& scene = user.scene();
  Core::ShowHideGameobjects* controller = FindGameController(scene);
  // While a touch-aimed ability is being aimed, other manual ones wait; automatic ones go on.
  if (controller && controller->IsAbilityMode() && isManuel) return;

  float useCooldown = cooldownTime;
  float useManaCost = manaCost;
  // Stats replace both authored prices together, even when a stat is 0.
  if (auto* stats = user.GetComponent<Stats::BaseStats>()) {
    // The plain stat: the cooldown store takes the bonus off when the countdown starts.
    useCooldown = stats->GetStat(Stats::Stat::CooldownTime);
    useManaCost = stats->GetStat(Stats::Stat::Mana);
  }

  engine::GameObject* mainPlayer = FindMainPlayer(scene);
  // Mana comes from the main player's pool, whoever the user is. Without a pool 0 is available, so
  // only abilities that cost nothing get past the test.
  Mana* mana = FindMana(mainPlayer);
  float available = mana ? mana->GetMana() : 0;
  // The mana test comes first: a character that is cooling down and short of mana shows the notice.
  if (available < useManaCost) {
    if (controller) controller->ShowManaText();
    return;
  }
  auto* store = user.GetComponent<Combat::CooldownStore>();
  // The cooldown is looked up by this Ability object in the user's own store, so characters
  // sharing the asset cool down separately.
  if (store && store->GetTimeRemaining(this) > 0) return;

  auto data = std::make_shared<AbilityData>(user);
  data->cooldownTime = useCooldown;
  data->manaCost = useManaCost;
  data->mainPlayer = mainPlayer;
  if (!targetingStrategy) {
    TargetAquired(data);
    return;
  }
  // The callback's copy of data keeps the use alive while aiming lasts. The ability is captured as
  // a plain pointer and must outlive the aiming.
  targetingStrategy->StartTargeting(data, [this, data] { TargetAquired(data); });
}

void Ability::TargetAquired(const AbilityDataPtr& data) {
  // The user may have been destroyed during aiming; the use then ends unpaid.
  engine::GameObject* user = data->GetUser();
  if (!user) return;
  // Another ability may have spent the mana while this one was being aimed.
  Mana* mana = FindMana(data->mainPlayer.get());
  float available = mana ? mana->GetMana() : 0;
  // With a cost of 30 and a pool that fell from 50 to 20 during aiming, the use is dropped here.
  if (data->manaCost > available) return;

  for (FilterStrategy* filter : filteringStrategies)
    if (filter) data->targets = filter->Filter(data->targets, data);

  if (isTargetRequired && !data->targets.Any()) return;
  // Tested after the filters, so a filter can still cancel the use before anything is charged.
  if (data->isCancelled) return;

  if (auto* store = user->GetComponent<Combat::CooldownStore>()) store->StartCooldown(this, data->cooldownTime);
  if (mana) mana->UseMana(data->manaCost);

  for (EffectStrategy* effect : effectStrategies)
    if (effect) effect->StartEffect(data, [this] { EffectFinished(); });
}

}  // namespace Kestrow::Ability
