#pragma once
// The scene's UI service (the event system): keeps the enabled canvases and controls,
// draws the screen canvases over the world, and routes touches. A touch goes to the
// topmost UI element under it first (screen canvases, highest sortingOrder first); only
// when it lands on no UI element does it reach the world, where the object whose collider
// is under it gets OnPointerDown. A touch that went down on the UI is marked overUi in
// Input, so the battlefield code ignores it.
//
// Pointer-down events are delivered to the components of the topmost element hit (UI), or
// of every object with a collider (trigger or not) under the touch (world, through the
// scene's physics, in the physics query order). A button clicks when the touch that
// pressed it comes up over it.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SlotList.h"
#include "engine/input/Input.h"
#include "engine/physics/ColliderHit.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Canvas;
class GameObject;
class Selectable;

class UiSystem : public SceneSystem, public PointerListener, public ScreenOverlay {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  void RegisterSelectable(Selectable& s);
  void UnregisterSelectable(Selectable& s);

  // Every text of every canvas is drawn this many times its authored size (the player's text
  // size setting), still shrunk to fit its rectangle. Kept within [0.5, 3].
  float textScale() const { return textScale_; }
  void SetTextScale(float scale);

  // The topmost UI object under a screen point that takes touches, or null.
  GameObject* HitTest(Vec2 screenPoint) const;

  // PointerListener
  bool PointerDown(int finger, Vec2 position) override;
  void PointerMove(int finger, Vec2 position) override;
  void PointerUp(int finger, Vec2 position, bool canceled) override;

  // ScreenOverlay
  void DrawOverlay(Renderer& renderer) override;
  void DrawCanvas(Canvas& canvas, Renderer& renderer);

 private:
  float textScale_ = 1;

  struct Hit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;
    bool interactable = false;
  };
  struct Press {
    int finger;
    Handle<Selectable> control;
    Handle<Canvas> canvas;
  };

  std::vector<Canvas*> ScreenCanvasesInDrawOrder() const;
  Hit HitTestDetailed(Vec2 screenPoint) const;
  bool HitInCanvas(Canvas& canvas, Vec2 screenPoint, Hit& hit) const;
  // The nearest control at or above `object` inside the canvas.
  Selectable* ControlOf(GameObject* object, const Canvas& canvas) const;
  bool ControlNode(Selectable& control, Rect& rect, bool& interactable) const;
  void DeliverPointerDown(GameObject& object);
  Press* FindPress(int finger);

  SlotList<Canvas> canvases_;  // readers sort them (draw order) or treat them alike
  SlotList<Selectable> selectables_;
  std::vector<Press> presses_;
  std::vector<ColliderHit> worldHits_;
};

}  // namespace engine
