/*
 * Runs a timed flash as a coroutine over a list of handles copied from the targets at the start,
 * so both colour changes address the same objects.
 */
#include "game/Ability/ColorEffect.h"

#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace Kestrow::Ability {

namespace {

void SetColor(const std::vector<engine::Handle<engine::GameObject>>& objects, engine::Color color) {
  for (const auto& handle : objects) {
    engine::GameObject* o = handle.get();
    // The handles are resolved at each pass because a target may have gone during the waits.
    if (!o || o->destroyPending()) continue;
    if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) sprite->color = color;
  }
}

}  // namespace

void ColorEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  data->StartCoroutine(ColorCoroutine(data, std::move(finished)));
}

// Parameters are taken by value so that they live in the coroutine's frame across the waits.
engine::Routine ColorEffect::ColorCoroutine(AbilityDataPtr data, std::function<void()> finished) {
  std::vector<engine::Handle<engine::GameObject>> snapshot;
  data->targets.ForEach([&snapshot](engine::GameObject& o) {
    snapshot.emplace_back(&o);
    return true;
  });
  co_await engine::WaitSeconds(0.16f);
  SetColor(snapshot, {0, 1, 0, 1});
  co_await engine::WaitSeconds(colorDuration);
  SetColor(snapshot, engine::Color::White());
  if (finished) finished();
}

}  // namespace Kestrow::Ability
