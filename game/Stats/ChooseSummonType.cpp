/*
 * ConfigureSummon arms a countdown that Update then advances each frame; until then Update does
 * nothing.
 */
#include "game/Stats/ChooseSummonType.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Kestrow::Stats {

void ChooseSummonType::Start() {
  // ConfigureSummon has to run before this for the slider's range to match the new lifetime.
  if (lifetimeSlider) lifetimeSlider->SetMaxValue(lifetime);
}

void ChooseSummonType::ConfigureSummon(float newLifetime) {
  lifetime = newLifetime;
  isArcher = true;
}

void ChooseSummonType::Update() {
  if (!isArcher) return;
  if (lifetimeSlider) lifetimeSlider->SetValue(lifetime - timer);
  timer += time().deltaTime;
  if (timer > lifetime) scene().Destroy(gameObject());
}

}  // namespace Kestrow::Stats
