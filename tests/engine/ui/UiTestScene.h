#pragma once
// A scene with a screen canvas (reference 1920x1080) drawn through a RecordingRenderer, and
// helpers to build anchored UI elements and to tap the screen.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

struct UiScene {
  explicit UiScene(int width = 1920, int height = 1080) : renderer({float(width), float(height)}) {
    engine::Screen().SetDeferRequests(false);
    engine::Screen().SetSize(width, height);
    engine::SetSortingLayerNames({"Background", "Default", "Enemy", "UI"});
    scene.System<engine::RenderSystem>().SetRenderer(&renderer);
    scene.System<engine::UiSystem>();
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    canvasObject = &scene.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }

  // An element under `parent` (the canvas when null) with the given anchors, pivot,
  // position and size in canvas units.
  engine::GameObject& Element(const std::string& name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                              engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject& o = scene.CreateObject(name, parent ? parent : canvasObject);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }

  engine::Input& input() { return scene.System<engine::Input>(); }
  void Frame() { scene.Step(1.0f / 60); }
  // A finger goes down and, a frame later, comes up at the same point.
  void Tap(engine::Vec2 screen, int64_t finger = 7) {
    input().QueueTouchDown(finger, screen);
    Frame();
    input().QueueTouchUp(finger, screen);
    Frame();
  }

  engine::RecordingRenderer renderer;
  engine::Scene scene;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
