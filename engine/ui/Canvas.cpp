/*
 * Converts between canvas units and screen pixels, and keeps the canvas listed with the UI and
 * render systems while it is enabled. A screen canvas derives its scale from the current window
 * size on each call, so nothing has to be refreshed after a resize. A world canvas goes through
 * its object's transform and the scene's main camera instead. When the render system calls
 * DrawWorld, a root world canvas hands itself to the UI system, which does the drawing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::DeclareFields(Fields<Canvas>& f) {
  f.Add("renderMode", &Canvas::renderMode);
  f.Add("referenceResolution", &Canvas::referenceResolution);
  f.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  f.Add("sortingOrder", &Canvas::sortingOrder);
  f.Add("sortingLayer", &Canvas::sortingLayer);
  f.Add("size", &Canvas::size);
}

// Every canvas is listed with the render system too, so one whose render mode changes at run
// time is drawn in the right place; a screen canvas draws nothing there.
void Canvas::OnEnable() {
  scene().System<UiSystem>().RegisterCanvas(*this);
  scene().System<RenderSystem>().AddWorldDrawable(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = scene().FindSystem<UiSystem>()) ui->UnregisterCanvas(*this);
  if (RenderSystem* rs = scene().FindSystem<RenderSystem>()) rs->RemoveWorldDrawable(this);
}

void Canvas::Validate(std::vector<std::string>& problems) const {
  // Written as a negated `>` so that NaN is reported too; `<= 0` would let it pass.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0))
    problems.push_back("referenceResolution must be above 0 in both directions");
  if (isWorldSpace()) {
    const AssetDatabase* db = gameObject().scene().assets();
    std::vector<std::string> layers = db ? SortingLayersOf(db->project()) : SortingLayerNames();
    if (std::find(layers.begin(), layers.end(), sortingLayer) == layers.end())
      problems.push_back("unknown sorting layer '" + sortingLayer + "'");
  }
}

bool Canvas::isRootCanvas() const {
  // An ancestor canvas that is not enabled is skipped, so an inner canvas counts as a root while
  // no enabled canvas is above it.
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  if (isWorldSpace()) {
    const Camera* cam = WorldCamera();
    // The absolute value keeps the scale from turning negative on an object mirrored in y.
    return cam ? cam->PixelsPerUnit() * std::fabs(transform().lossyScale().y) : 1.0f;
  }
  float w = float(Screen().width()), h = float(Screen().height());
  // A resolution that is not above 0 falls back to 1920 or 1080, which keeps the divisions below
  // away from zero.
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080;
  // Example: a 2400x1080 window against 1920x1080 has the ratios 1.25 and 1. m = 0 gives 1.25, m =
  // 1 gives 1, and m = 0.5 gives sqrt(1.25), about 1.118.
  float m = Clamp01(matchWidthOrHeight);
  // Blend in log space so halfway between width and height means the geometric middle.
  return std::exp2((1 - m) * std::log2(w / rw) + m * std::log2(h / rh));
}

Rect Canvas::rootRect() const {
  if (isWorldSpace()) return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  float s = scaleFactor();
  return {0, 0, float(Screen().width()) / s, float(Screen().height()) / s};
}

const Camera* Canvas::WorldCamera() const { return Camera::main(gameObject().scene()); }

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
  if (isWorldSpace()) {
    const Camera* cam = WorldCamera();
    Vec2 world = transform().TransformPoint(p);
    return cam ? cam->WorldToScreenPoint(world) : world;
  }
  float s = scaleFactor();
  // Canvas y = 0 is the bottom edge, which in pixels is y = height. ScreenToCanvas undoes the same
  // flip, so the two must change together.
  return {p.x * s, float(Screen().height()) - p.y * s};
}

Rect Canvas::CanvasToScreen(const Rect& r) const { return Rect::FromMinMax(CanvasToScreen(r.min()), CanvasToScreen(r.max())); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  if (isWorldSpace()) {
    const Camera* cam = WorldCamera();
    Vec2 world = cam ? cam->ScreenToWorldPoint(screen) : screen;
    return transform().InverseTransformPoint(world);
  }
  float s = scaleFactor();
  return {screen.x / s, (float(Screen().height()) - screen.y) / s};
}

int Canvas::drawLayer() const {
  int i = SortingLayerIndex(sortingLayer);
  // An unknown layer draws on "Default", or on layer 0 if that name is not found either.
  return i < 0 ? std::max(0, SortingLayerIndex("Default")) : i;
}

uint64_t Canvas::drawSequence() const { return gameObject().creationOrder(); }

void Canvas::DrawWorld(Renderer& renderer, const Camera& /*camera*/) {
  if (!isWorldSpace() || !isRootCanvas()) return;
  if (UiSystem* ui = scene().FindSystem<UiSystem>()) ui->DrawCanvas(*this, renderer);
}

}  // namespace engine
