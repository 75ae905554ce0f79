#pragma once
// A per-scene service that modules plug in (physics, rendering, audio): the scene calls
// it at fixed points of the frame. Created on first use through Scene::System<T>().
namespace engine {

class Scene;

class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  // First thing in the frame, before the fixed steps: input is applied and pointer events
  // reach the UI and the world here.
  virtual void BeginFrame() {}
  // After the components' FixedUpdate of one fixed step (physics steps the world here).
  virtual void FixedStep() {}
  // After the routines of the frame ran: the rendering phase.
  virtual void Render() {}
  // At the very end of the frame, after the destroy queue.
  virtual void FrameEnd() {}

  Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace engine
