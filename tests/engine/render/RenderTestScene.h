/*
 * Prepares a whole render test in one constructor; tests then add sprites, step a frame and read
 * back the recorded calls. The screen and the layer names are shared by the whole process, so each
 * new fixture sets them again and replaces what an earlier test left.
 */
#pragma once
// A scene drawn through a RecordingRenderer on a 1920x1080 screen, with the game's sorting
// layers and a main camera at the origin showing 20 x 11.25 world units.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

struct RenderScene {
  explicit RenderScene(int width = 1920, int height = 1080) : renderer({float(width), float(height)}) {
    engine::Screen().SetDeferRequests(false);
    engine::Screen().SetSize(width, height);
    // The position in this list is the drawing order, from the back to the front.
    engine::SetSortingLayerNames({"Background", "Default", "Tower", "Enemy", "Projectile", "UI"});
    scene.System<engine::RenderSystem>().SetRenderer(&renderer);
    camera = &scene.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
  }

  engine::SpriteRenderer& Sprite(const std::string& name, const std::string& sprite, const std::string& layer = "Default",
                                 int order = 0, engine::Vec2 position = {}) {
    engine::GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    auto& s = o.AddComponent<engine::SpriteRenderer>();
    s.sprite = sprite;
    s.SetSortingLayer(layer, order);
    return s;
  }

  void Frame() { scene.Step(1.0f / 60); }

  // The render system holds a pointer to this renderer. Declared before the scene, it is destroyed
  // after it.
  engine::RecordingRenderer renderer;
  engine::Scene scene;
  engine::GameObject* camera = nullptr;
};

}  // namespace rendertest
