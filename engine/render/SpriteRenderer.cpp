/*
 * Connects a sprite component to its scene's RenderSystem, which lists it while it is enabled and
 * asks for its layer index when sorting a frame. That index is cached, so the layer names are
 * searched again only after the sprite's layer or the shared list changes. Validate reports bad
 * field values as text and changes nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ContentFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void SpriteRenderer::DeclareFields(Fields<SpriteRenderer>& f) {
  f.Add("sprite", &SpriteRenderer::sprite);
  f.Add("color", &SpriteRenderer::color);
  f.Add("flipX", &SpriteRenderer::flipX);
  f.Add("flipY", &SpriteRenderer::flipY);
  f.Add("material", &SpriteRenderer::material);
  f.Add("sortingLayer", &SpriteRenderer::sortingLayer);
  f.Add("sortingOrder", &SpriteRenderer::sortingOrder);
  f.Add("size", &SpriteRenderer::size);
  f.Add("pivot", &SpriteRenderer::pivot);
}

void SpriteRenderer::OnEnable() { scene().System<RenderSystem>().Register(*this); }

void SpriteRenderer::OnDisable() {
  // FindSystem can return null, and then there is no list to leave.
  if (RenderSystem* rs = scene().FindSystem<RenderSystem>()) rs->Unregister(*this);
}

int SpriteRenderer::SortingLayerIndex() const {
  // Both checks are needed: sortingLayer is public and can be assigned directly, and a new layer
  // list can move an unchanged name to another index.
  if (cachedLayerVersion_ != SortingLayersVersion() || cachedLayerName_ != sortingLayer) {
    int index = engine::SortingLayerIndex(sortingLayer);
    if (index < 0) {
      // This runs during drawing, so the flag limits the warning to one per renderer.
      if (!warnedLayer_) {
        LogWarning("SpriteRenderer on '", gameObject().name(), "': unknown sorting layer '", sortingLayer,
                   "', drawn on Default");
        warnedLayer_ = true;
      }
      index = std::max(0, engine::SortingLayerIndex("Default"));
    }
    cachedLayer_ = index;
    cachedLayerName_ = sortingLayer;
    cachedLayerVersion_ = SortingLayersVersion();
  }
  return cachedLayer_;
}

void SpriteRenderer::Validate(std::vector<std::string>& problems) const {
  const AssetDatabase* db = gameObject().scene().assets();
  // Checks against the project's own list, so the result does not depend on that list having been
  // applied yet.
  std::vector<std::string> layers = db ? SortingLayersOf(db->project()) : SortingLayerNames();
  if (std::find(layers.begin(), layers.end(), sortingLayer) == layers.end())
    problems.push_back("unknown sorting layer '" + sortingLayer + "' (declare it in project.json's sortingLayers)");
  CheckContentFile(db, "sprites", "sprite", sprite, problems);
  // Zero is accepted because it selects the picture's own size.
  if (size.x < 0 || size.y < 0) problems.push_back("size must not be negative");
}

}  // namespace engine
