/*
 * Clones a template once, when its owner starts, and applies the lifetime and layer settings to
 * the clone alone, so the template stays as authored.
 */
#include "game/Core/ObjectSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Control/DestroyAfterEffect.h"

namespace Kestrow::Core {

void ObjectSpawner::Start() {
  if (!objectPrefab) {
    engine::LogWarning("ObjectSpawner on '", gameObject().name(), "' has no template to clone");
    return;
  }
  engine::GameObject& clone = scene().Instantiate(*objectPrefab);
  // The default of -1 adds no DestroyAfterEffect; 2.5 adds one set to 2.5.
  if (destroyDelay > 0) clone.AddComponent<Control::DestroyAfterEffect>().SetLifetime(destroyDelay);
  if (isLayerChanging) {
    if (auto* sprite = clone.GetComponent<engine::SpriteRenderer>()) sprite->SetSortingLayer(layerName, layerOrder);
    else engine::LogWarning("ObjectSpawner: the clone of '", objectPrefab->name(), "' has no sprite to move");
  }
}

}  // namespace Kestrow::Core
