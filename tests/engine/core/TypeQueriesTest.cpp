// A scene remembers "every component of a type, active or not" between changes. Whatever
// happens to the scene (objects made, cloned, hidden and destroyed, components added and
// removed, a derived type beside its base), the remembered answer must be the walk's answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Slot : engine::Component {};
struct FixtureSlot : Slot {};  // answers a query for Slot as well
struct Other : engine::Component {};

// What a walk over the whole scene finds, in creation order: the answer before the cache.
template <typename T>
std::vector<T*> Walked(const engine::Scene& scene) {
  std::vector<T*> out;
  for (const auto& o : scene.objects())
    if (o)
      for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

TEST(TypeQueries, TheRememberedAnswerIsTheWalksThroughAnyMixOfChanges) {
  engine::Scene store(engine::Scene::Kind::TemplateStore);
  engine::Scene scene;
  scene.SetTemplateStore(&store);
  engine::GameObject& prototype = store.CreateObject("prototype");
  prototype.AddComponent<FixtureSlot>();
  store.CreateObject("part", &prototype).AddComponent<Slot>();

  engine::RandomSource random(7);
  std::vector<engine::Handle<engine::GameObject>> objects;
  std::vector<engine::Handle<engine::Component>> parts;
  for (int step = 0; step < 600; ++step) {
    // Asked at every step, so that most changes find the answer remembered.
    ASSERT_EQ(scene.FindObjectsOfType<Slot>(true), Walked<Slot>(scene)) << "step " << step;
    ASSERT_EQ(scene.FindObjectsOfType<FixtureSlot>(true), Walked<FixtureSlot>(scene)) << "step " << step;
    engine::GameObject* some = objects.empty() ? nullptr : objects[size_t(random.Range(0, int(objects.size())))].get();
    switch (random.Range(0, 8)) {
      case 0: {
        engine::GameObject& made = scene.CreateObject("o" + std::to_string(step), random.Range(0, 2) ? some : nullptr);
        if (random.Range(0, 2)) parts.emplace_back(made.AddComponent<Slot>());
        objects.emplace_back(made);
        break;
      }
      case 1:
        objects.emplace_back(scene.Instantiate(prototype));
        break;
      case 2:
        if (some) parts.emplace_back(some->AddComponent<FixtureSlot>());
        break;
      case 3:
        if (some) some->AddComponent<Other>();
        break;
      case 4:
        if (some) some->SetActive(!some->activeSelf());
        break;
      case 5:
        if (some) scene.Destroy(*some);
        break;
      case 6:
        if (!parts.empty())
          if (engine::Component* part = parts[size_t(random.Range(0, int(parts.size())))].get()) scene.Destroy(*part);
        break;
      default:
        scene.Step(kFrame);  // the destroy queue runs at the frame's end
        break;
    }
  }
  scene.Clear();
  EXPECT_TRUE(scene.FindObjectsOfType<Slot>(true).empty());
}

}  // namespace
