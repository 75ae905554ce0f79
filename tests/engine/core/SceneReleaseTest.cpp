// Objects released at frame end leave holes in the scene's list that are closed later in
// bulk: whatever the mix of releases, every search sees the living objects in creation order
// and nothing released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string> Names(const engine::Scene& scene) {
  std::vector<std::string> out;
  for (const auto& o : scene.objects()) out.push_back(o ? o->name() : "(hole)");
  return out;
}

TEST(SceneRelease, SearchesSeeTheLivingInCreationOrderThroughAnyMixOfReleases) {
  struct Round {
    int every;  // release each object whose number is a multiple of this
    const char* why;
  };
  const Round rounds[] = {
      {7, "a few holes, fewer than closing them is worth"},
      {2, "half of what is left: the holes are closed"},
      {5, "holes again behind closed ones"},
  };
  engine::Scene scene;
  std::vector<engine::Handle<engine::GameObject>> objects;
  std::vector<std::string> living;
  for (int i = 0; i < 400; ++i) {
    objects.emplace_back(&scene.CreateObject("o" + std::to_string(i)));
    living.push_back("o" + std::to_string(i));
  }
  scene.Step(kFrame);
  for (const Round& r : rounds) {
    std::vector<std::string> kept;
    for (int i = 0; i < int(objects.size()); ++i) {
      if (!objects[size_t(i)]) continue;
      if (i % r.every == 0) scene.Destroy(*objects[size_t(i)]);
      else kept.push_back(objects[size_t(i)]->name());
    }
    scene.Step(kFrame);
    living = kept;
    EXPECT_EQ(scene.objectCount(), living.size()) << r.why;
    ASSERT_NE(scene.Find(living.back()), nullptr) << r.why;
    EXPECT_EQ(scene.Find(living.back())->name(), living.back()) << r.why;
    EXPECT_EQ(scene.Find("o0"), nullptr) << r.why;
    EXPECT_EQ(Names(scene), living) << r.why;
    // New objects go after the old ones, holes or not.
    living.push_back("new after " + std::string(r.why));
    objects.emplace_back(&scene.CreateObject(living.back()));
    EXPECT_EQ(Names(scene), living) << r.why;
  }
}

}  // namespace
