/*
 * Tints enemies among the targets and later restores them to white with the default material.
 * StartEffect picks the colour and one of two coroutines: the instant one paints once after a
 * delay, the continuous one repaints every 0.1 s. Each run keeps its own TintedList, which both
 * avoids repeated painting and tells SetDefaultColor whom to restore.
 */
#include "game/Ability/CyanColorEffect.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/Ability/AbilityStats.h"
#include "game/Control/EnemyController.h"
#include "game/Stats/Health.h"

namespace Kestrow::Ability {

namespace {

bool IsTintable(const engine::GameObject& o) {
  return !o.destroyPending() && o.GetComponent<Control::EnemyController>() != nullptr;
}

// Paints every sprite of `o` and its children and marks its health as tinted or not.
void Paint(engine::GameObject& o, engine::Color color, engine::SpriteMaterial material, bool changeMaterial,
           bool tinted) {
  // The sprite's material is touched only on request, so a tint without the shader changes just
  // the colour.
  o.ForEachComponentInChildren<engine::SpriteRenderer>(
      [&](engine::SpriteRenderer& sprite) {
        if (changeMaterial) sprite.material = material;
        sprite.color = color;
      },
      true);
  if (auto* health = o.GetComponent<Stats::Health>()) health->SetColorEffectMode(tinted);
}

}  // namespace

engine::Color CyanColorEffect::SelectColor() const {
  switch (colorType) {
    case ColorType::Cyan: return {0, 1, 1, 1};
    case ColorType::Red: return {1, 0, 0, 1};
    case ColorType::Blue: return {0, 0, 1, 1};
    case ColorType::Dark: return {0, 0, 0, 1};
    // Green leaves the switch and shares the final return, which also covers a value outside the
    // enum.
    case ColorType::Green: break;
  }
  return {0, 1, 0, 1};
}

void CyanColorEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  engine::Color color = SelectColor();
  float effectTime = isConstantTime ? constantEffectTime : CurrentEffectTimeOf(data->GetUser());
  // A time of 0, such as from a user without stats, becomes two seconds beyond the delay. With a
  // startingDelay of 1 it is 3, and the instant routine then holds the tint for 0.15 + (3 - 1) =
  // 2.15 s.
  if (effectTime == 0) effectTime = startingDelay + 2;
  if (isContinuous) data->StartCoroutine(ContinuousColorEffect(data, color));
  else data->StartCoroutine(InstantColorEffect(data, color, effectTime, std::move(finished)));
}

void CyanColorEffect::ColorEffect(const AbilityData& data, engine::Color color, TintedList& changedTargetsList) const {
  data.targets.ForEach([&](engine::GameObject& o) {
    if (!IsTintable(o)) return true;
    bool listed = changedTargetsList.Contains(o);
    // An area effect paints listed targets again on each pass; otherwise one painting per target
    // is enough. Either way a target is listed once.
    if (listed && !isAreaEffect) return true;
    Paint(o, color, engine::SpriteMaterial::Silhouette, useShader, true);
    if (!listed) changedTargetsList.Add(o);
    return true;
  });
}

void CyanColorEffect::SetDefaultColor(const AbilityData& data, const TintedList& changedTargetsList) const {
  // A persistent tint is never undone here, so the health keeps its tinted mark as well.
  if (isPersistent) return;
  if (!data.targets.Any()) return;
  for (const auto& handle : changedTargetsList.objects) {
    engine::GameObject* o = handle.get();
    // Checked again because an enemy may have been marked for destruction since it was painted.
    if (!o || !IsTintable(*o)) continue;
    Paint(*o, engine::Color::White(), engine::SpriteMaterial::Default, true, false);
  }
}

engine::Routine CyanColorEffect::InstantColorEffect(AbilityDataPtr data, engine::Color color, float effectTime,
                                                    std::function<void()> finished) {
  TintedList tinted;
  if (startingDelay != 0) co_await engine::WaitSeconds(startingDelay);
  ColorEffect(*data, color, tinted);
  co_await engine::WaitSeconds(0.15f);
  // effectTime counts from the use, so the delay already waited is subtracted.
  co_await engine::WaitSeconds(effectTime - startingDelay);
  SetDefaultColor(*data, tinted);
  if (finished) finished();
}

engine::Routine CyanColorEffect::ContinuousColorEffect(AbilityDataPtr data, engine::Color color) {
  // A continuous tint lasts as long as the user's own effect (the area it watches lives that long).
  float ticks = CurrentEffectTimeOf(data->GetUser()) / 0.1f;
  TintedList tinted;
  // An effect time of 2 gives 20 passes. The targets are walked anew in each, so one that first
  // turns up in a later pass is tinted then.
  for (float i = 0; i < ticks; ++i) {
    ColorEffect(*data, color, tinted);
    co_await engine::WaitSeconds(0.1f);
  }
  SetDefaultColor(*data, tinted);
}

}  // namespace Kestrow::Ability
