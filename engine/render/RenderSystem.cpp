/*
 * Keeps lists of sprites, cameras, world drawables and overlays and turns them into a frame's draw
 * calls. Render clears the output, merges sprites and world drawables into one sorted list, and
 * lets ComputeSpriteDraw turn each sprite into a pixel rectangle, which is drawn if it may touch
 * the screen. Overlays follow, even when there is no camera. The lists hold plain pointers, so an
 * entry must be removed before its object is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene) : SceneSystem(scene) {
  // Scenes loaded from content carry their project's sorting layers.
  if (const AssetDatabase* db = scene.assets()) ApplySortingLayers(db->project());
}

void RenderSystem::Register(SpriteRenderer& sprite) {
  if (sprite.registrySlot_ >= 0) return;
  sprite.registrySlot_ = int(sprites_.size());
  sprites_.push_back(&sprite);
}

void RenderSystem::Unregister(SpriteRenderer& sprite) {
  int slot = sprite.registrySlot_;
  // The pointer is compared as well as the slot, so a sprite that is not in this list changes
  // nothing.
  if (slot < 0 || size_t(slot) >= sprites_.size() || sprites_[size_t(slot)] != &sprite) return;
  // The last sprite moves into the freed slot and learns its new index, so removal needs no search
  // or shifting. This changes the order of sprites_, which does not matter because Render sorts.
  // The removed sprite's slot is reset at the end because, when it is itself the last one, the
  // move has just written its old slot back.
  SpriteRenderer* last = sprites_.back();
  sprites_[size_t(slot)] = last;
  last->registrySlot_ = slot;
  sprites_.pop_back();
  sprite.registrySlot_ = -1;
}

void RenderSystem::RegisterCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::UnregisterCamera(Camera& camera) { std::erase(cameras_, &camera); }

Camera* RenderSystem::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::AddWorldDrawable(WorldDrawable* d) {
  if (d) worldDrawables_.Add(*d, [](WorldDrawable& x) -> int& { return x.drawableSlot_; });
}
void RenderSystem::RemoveWorldDrawable(WorldDrawable* d) {
  if (d) worldDrawables_.Remove(*d, [](WorldDrawable& x) -> int& { return x.drawableSlot_; });
}
void RenderSystem::AddOverlay(ScreenOverlay* o) {
  if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}
void RenderSystem::RemoveOverlay(ScreenOverlay* o) { std::erase(overlays_, o); }

bool RenderSystem::ComputeSpriteDraw(const SpriteRenderer& s, const Camera& camera, SpriteDraw& out) const {
  if (s.sprite.empty() || s.color.a <= 0) return false;
  Vec2 own = s.size;
  // One side at zero or below discards the whole size and uses the picture's own: 200 x 100 pixels
  // become 2 x 1 units.
  if (own.x <= 0 || own.y <= 0) {
    if (!renderer_) return false;
    own = renderer_->SpriteSize(s.sprite) / SpriteRenderer::kPixelsPerUnit;
    if (own.x <= 0 || own.y <= 0) return false;
  }
  const Transform& t = s.transform();
  Vec2 scale = t.lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  // A flip and a negative scale cancel out: flipX with a scale of -2 draws unmirrored at double
  // width.
  bool fx = s.flipX != (scale.x < 0);
  bool fy = s.flipY != (scale.y < 0);
  float ppu = camera.PixelsPerUnit();
  float w = own.x * std::fabs(scale.x) * ppu, h = own.y * std::fabs(scale.y) * ppu;
  Vec2 at = camera.WorldToScreenPoint(t.position());
  // The pivot is mirrored with the picture, so the same spot of the art stays on the object's
  // position: 0.2 becomes 0.8.
  float px = fx ? 1 - s.pivot.x : s.pivot.x;
  float py = fy ? 1 - s.pivot.y : s.pivot.y;
  out.sprite = s.sprite;
  // The pivot counts up from the bottom but the origin down from the top: at height 100, a pivot
  // of 0.25 gives 75.
  out.origin = {px * w, (1 - py) * h};
  out.dest = {at.x - out.origin.x, at.y - out.origin.y, w, h};
  out.angle = -t.rotation();  // counter-clockwise in the world is anticlockwise on screen too
  out.flipX = fx;
  out.flipY = fy;
  out.tint = s.color;
  out.material = s.material;
  return true;
}

void RenderSystem::Render() {
  if (!renderer_) return;
  Camera* camera = mainCamera();
  renderer_->Clear(camera ? camera->backgroundColor : Color::Black());
  if (camera) {
    items_.clear();
    for (SpriteRenderer* s : sprites_)
      items_.push_back({s->SortingLayerIndex(), s->sortingOrder, s->gameObject().creationOrder(),
                        uint32_t(s->gameObject().IndexOf(*s)), s, nullptr});
    for (WorldDrawable* d : worldDrawables_)
      items_.push_back({d->drawLayer(), d->drawOrder(), d->drawSequence(), UINT32_MAX, nullptr, d});
    // std::sort does not keep equal items in order, so creation order and then component index
    // settle ties between sprites. Otherwise overlapping sprites could swap from frame to frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.sequence != b.sequence) return a.sequence < b.sequence;
      return a.component < b.component;
    });
    Rect view{0, 0, float(Screen().width()), float(Screen().height())};
    // Reused for each sprite; ComputeSpriteDraw sets every field when it returns true, so nothing
    // carries over.
    SpriteDraw draw;
    for (const Item& item : items_) {
      if (item.drawable) {
        item.drawable->DrawWorld(*renderer_, *camera);
        continue;
      }
      if (!ComputeSpriteDraw(*item.sprite, *camera, draw)) continue;
      // Cull with the circle around the rotation centre that holds the whole picture.
      float reach = std::max(std::hypot(draw.origin.x, draw.origin.y),
                             std::hypot(draw.dest.width - draw.origin.x, draw.dest.height - draw.origin.y));
      // A 60 x 80 picture with a centred origin has a reach of 50, so it is tested as a 100 x 100
      // square whatever its angle.
      Vec2 c{draw.dest.x + draw.origin.x, draw.dest.y + draw.origin.y};
      if (!view.Overlaps({c.x - reach, c.y - reach, 2 * reach, 2 * reach})) continue;
      renderer_->DrawSprite(draw);
    }
  }
  // The index and the size are checked afresh each turn, so an overlay added during drawing does
  // not break the loop.
  for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->DrawOverlay(*renderer_);
}

}  // namespace engine
