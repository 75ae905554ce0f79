// Scene::Find looks roots up by name instead of walking every object. Through any mix of
// objects made, renamed, re-parented, hidden and destroyed, it must answer as the walk over
// every object in creation order did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The first active root of that name, in creation order, under which the rest of the path
// leads to an active object.
engine::GameObject* Walked(const engine::Scene& scene, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : scene.objects()) {
    if (!o || o->parent() || o->name() != rootName || !o->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return o.get();
    engine::Transform* t = o->transform().Find(path.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

TEST(SceneFind, FindsWhatAWalkOverEveryObjectFinds) {
  const char* names[] = {"Canvas", "panel", "button"};
  const char* paths[] = {"Canvas", "panel", "Canvas/panel", "Canvas/panel/button", "panel/button", "button"};
  engine::Scene scene;
  engine::RandomSource random(5);
  std::vector<engine::Handle<engine::GameObject>> objects;
  auto some = [&]() -> engine::GameObject* {
    return objects.empty() ? nullptr : objects[size_t(random.Range(0, int(objects.size())))].get();
  };
  for (int step = 0; step < 800; ++step) {
    for (const char* path : paths) ASSERT_EQ(scene.Find(path), Walked(scene, path)) << path << " at step " << step;
    engine::GameObject* a = some();
    engine::GameObject* b = some();
    switch (random.Range(0, 7)) {
      case 0:
      case 1:
        objects.emplace_back(scene.CreateObject(names[random.Range(0, 3)], random.Range(0, 2) ? a : nullptr));
        break;
      case 2:
        if (a) a->SetName(names[random.Range(0, 3)]);
        break;
      case 3:
        if (a && a != b) a->SetParent(random.Range(0, 3) ? b : nullptr);
        break;
      case 4:
        if (a) a->SetActive(!a->activeSelf());
        break;
      case 5:
        if (a) scene.Destroy(*a);
        break;
      default:
        scene.Step(kFrame);
        break;
    }
  }
}

}  // namespace
