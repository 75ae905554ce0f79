#pragma once
// Draws one sprite at its object's transform. The sprite is a file under assets/sprites/;
// its world size is its pixel size at 100 pixels per unit (or `size` when set), times the
// object's scale. A negative x or y scale mirrors the sprite, like flipX / flipY.
//
// Draw order: sorting layer (in project.json's order), then sortingOrder, then the order
// the objects were created in. Enabled renderers register with the scene's RenderSystem,
// so a frame never searches the scene for them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderSystem;

class SpriteRenderer : public Component {
 public:
  static constexpr float kPixelsPerUnit = 100;

  std::string sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteMaterial material = SpriteMaterial::Default;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Vec2 size{0, 0};         // world units before scale; {0, 0}: the sprite's own size
  Vec2 pivot{0.5f, 0.5f};  // the point of the picture at the object's position (0,0 bottom-left)

  static void DeclareFields(Fields<SpriteRenderer>& f);

  void OnEnable() override;
  void OnDisable() override;
  void Validate(std::vector<std::string>& problems) const override;

  void SetSortingLayer(std::string name, int order) {
    sortingLayer = std::move(name);
    sortingOrder = order;
  }

  // Index of `sortingLayer` among the declared layers (0, "Default", when unknown).
  int SortingLayerIndex() const;

 private:
  friend class RenderSystem;
  int registrySlot_ = -1;
  mutable int cachedLayer_ = 0;
  mutable uint32_t cachedLayerVersion_ = 0;
  mutable std::string cachedLayerName_;
  mutable bool warnedLayer_ = false;
};

}  // namespace engine
