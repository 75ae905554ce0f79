#pragma once
// A battle in progress for the aiming tests: the main camera, the cancel button, a marker
// template with a child, and touches and pointer moves placed in world units.
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/ability/AbilityWorld.h"

namespace abilitytest {

class AimingWorld : public AbilityWorld {
 public:
  engine::GameObject& cameraObject = Tagged("Main Camera", "MainCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& cancelButton = scene.CreateObject("Cancel Ability");
  engine::GameObject& marker = db.CreateTemplate("abilities/marker");
  engine::GameObject& markerRing = db.templates().CreateObject("ring", &marker);
  engine::Input& input = scene.System<engine::Input>();

  AimingWorld() {
    cancelButton.AddComponent<engine::Button>();
    controller.cancelAbilityButton = cancelButton.GetComponent<engine::Button>();
    cancelButton.SetActive(false);
    marker.transform().SetLocalScale({1.5f, 1.5f});
    Begin();
    controller.isGameMode = true;
  }

  engine::Vec2 Screen(engine::Vec2 world) const { return camera.WorldToScreenPoint(world); }
  void Down(int finger, engine::Vec2 world) { input.QueueTouchDown(finger, Screen(world)); }
  void Move(int finger, engine::Vec2 world) { input.QueueTouchMove(finger, Screen(world)); }
  void Up(int finger, engine::Vec2 world) { input.QueueTouchUp(finger, Screen(world)); }
  void Pointer(engine::Vec2 world) { input.QueueMouseMove(Screen(world)); }
  void Click(bool down) { input.QueueMouseButton(engine::MouseButton::Left, down); }

  // The live marker clones (the template itself is not in the scene).
  std::vector<engine::GameObject*> Markers() const {
    std::vector<engine::GameObject*> out;
    for (const auto& o : scene.objects())
      if (o->name() == marker.name() && !o->destroyPending()) out.push_back(o.get());
    return out;
  }
};

}  // namespace abilitytest
