// The boss-10 plan on the authored content: its car group sends the boss car, the car shows
// its passengers' heads, lets the three out when it is wrecked, and the wave is won only after
// they have fallen too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/RecordingMixer.h"
#include "engine/core/Scene.h"
#include "game/Combat/CarControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/Health.h"
#include "support/MainScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A seed whose boss-10 battle rolls the car (its group has a 35 % chance).
constexpr uint64_t kSeedWithACar = 3;

TEST(CarBattle, TheBossTenCarLetsOutItsPassengersAndTheWaveIsWonAfterThem) {
  testsupport::TempDataFolder data{"kestrow-e2e-car"};
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, kSeedWithACar));
  auto* controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
  for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  controller->currentEnemySpawnerIndex = 9;  // wave 10
  controller->StartGame();

  int carsSeen = 0, headsShown = 0, passengersOut = 0;
  bool battleOpenWhileCarried = true;
  engine::Handle<Kestrow::Combat::CarControl> car;
  for (int frame = 0; frame < 60 * 300 && !(controller->isInMenu && controller->isSaveable); ++frame) {
    scene.Step(kFrame);
    if (!car)
      if (auto* found = scene.FindObjectOfType<Kestrow::Combat::CarControl>(); found && found->started()) {
        car = found;
        ++carsSeen;
        for (const auto& anchor : {found->head1, found->head2, found->head3})
          headsShown += int(anchor && anchor->transform().childCount() == 1);
      }
    if (car && car->CarriesPassengers() && !controller->isGameMode) battleOpenWhileCarried = false;
    if (car && car->HasReleased() && passengersOut == 0) {
      // Out this frame: alive, of the car's kind, around the wreck.
      engine::Vec2 at = car->transform().position();
      for (engine::GameObject* e : scene.FindGameObjectsWithTag("Enemy")) {
        auto* health = e->GetComponent<Kestrow::Stats::Health>();
        engine::Vec2 p = e->transform().position();
        if (e != &car->gameObject() && !health->IsDead() && std::abs(p.x - at.x) <= car->toleranceX + 1e-3f &&
            std::abs(p.y - at.y) <= car->toleranceY + 1e-3f && e->name() == car->selectedEnemies[0]->name())
          ++passengersOut;
      }
    }
    testsupport::FellEveryEnemy(scene);
  }
  ASSERT_EQ(carsSeen, 1) << "seed " << kSeedWithACar << " should roll the car";
  EXPECT_EQ(headsShown, 3);
  EXPECT_EQ(passengersOut, 3);
  EXPECT_TRUE(battleOpenWhileCarried);
  EXPECT_TRUE(controller->isInMenu);
  EXPECT_EQ(controller->GetCurrentWawe(), 11) << "wave 10 was won";
}

}  // namespace
