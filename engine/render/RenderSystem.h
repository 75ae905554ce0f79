#pragma once
// The scene's rendering service. Sprite renderers and cameras register here while they are
// enabled; in the frame's rendering phase the system sorts the registered sprites (sorting
// layer, order in layer, creation order), draws them through the main camera, then draws
// the screen overlays (the UI) on top. With no Renderer set (headless) it draws nothing
// and costs nothing.
#include <cstdint>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/core/SlotList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class SpriteRenderer;

// Something drawn among the sprites, sorted like one (a world-space canvas).
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual int drawLayer() const = 0;       // sorting layer index
  virtual int drawOrder() const = 0;       // order within the layer
  virtual uint64_t drawSequence() const = 0;  // tie-break: creation order
  virtual void DrawWorld(Renderer& renderer, const Camera& camera) = 0;

 private:
  friend class RenderSystem;
  int drawableSlot_ = -1;  // its place in the render system's list
};

// Drawn after the world, over everything (screen-space UI).
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void DrawOverlay(Renderer& renderer) = 0;
};

class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene);

  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }

  void Register(SpriteRenderer& sprite);
  void Unregister(SpriteRenderer& sprite);
  size_t spriteCount() const { return sprites_.size(); }

  void RegisterCamera(Camera& camera);
  void UnregisterCamera(Camera& camera);
  // The enabled camera on the object tagged "MainCamera", else the first enabled one.
  Camera* mainCamera() const;

  void AddWorldDrawable(WorldDrawable* drawable);
  void RemoveWorldDrawable(WorldDrawable* drawable);
  void AddOverlay(ScreenOverlay* overlay);
  void RemoveOverlay(ScreenOverlay* overlay);

  void Render() override;

  // Where a sprite renderer would be drawn through `camera` (false: nothing to draw).
  bool ComputeSpriteDraw(const SpriteRenderer& sprite, const Camera& camera, SpriteDraw& out) const;

 private:
  struct Item {
    int layer;
    int order;
    uint64_t sequence;
    uint32_t component;  // index on its object; world drawables after the sprites
    SpriteRenderer* sprite;
    WorldDrawable* drawable;
  };

  Renderer* renderer_ = nullptr;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<Camera*> cameras_;
  SlotList<WorldDrawable> worldDrawables_;  // sorted when drawn
  std::vector<ScreenOverlay*> overlays_;
  std::vector<Item> items_;  // kept between frames so drawing does not allocate
};

}  // namespace engine
