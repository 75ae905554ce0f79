/*
 * Shows the image as a child of the user and gives it a lifetime, fixed or taken from the user's
 * effect time. Without a user or an image nothing is shown, but finished is still called if
 * useAlphaEffect is off.
 */
#include "game/Ability/SpawnInInstigatorEffect.h"

#include "engine/core/Scene.h"
#include "game/Ability/AbilityStats.h"
#include "game/Control/DestroyAfterEffect.h"

namespace Kestrow::Ability {

void SpawnInInstigatorEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  engine::GameObject* user = data->GetUser();
  if (user && image) {
    engine::GameObject& visual = data->scene().Instantiate(*image, tolerance, 0, user);
    auto* lifetime = visual.GetComponent<Control::DestroyAfterEffect>();
    // Added when the template lacks one, so both branches below have a component to set.
    if (!lifetime) lifetime = &visual.AddComponent<Control::DestroyAfterEffect>();
    if (lifetimeType == LifetimeType::Certain) {
      lifetime->SetLifetime(certainLifetime);
    } else {
      lifetime->SetLifetime(CurrentEffectTimeOf(user));
      visual.transform().SetLocalScale(visual.transform().localScale() / kEffectTimeScaleDivisor);
    }
  }
  if (!useAlphaEffect && finished) finished();
}

}  // namespace Kestrow::Ability
