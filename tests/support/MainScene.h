#pragma once
// The real content and the main scene, loaded headless for tests that play the game as
// shipped: every type registered, sounds recorded by `mixer`, the random source seeded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Shop/ShopObject.h"
#include "game/UI/ShopPanel.h"
#include "engine/core/Scene.h"
#include "game/GameTypes.h"
#include "game/Guide/GuideSupport.h"
#include "game/Shop/Purse.h"
#include "game/Stats/Health.h"

namespace testsupport {

// The tutorial guides of a new game hold the game until what they highlight is touched, and the
// upgrade guide pays a grant after every won wave. Tests that do not play along with them load
// the scene with the guides taken out (the default); the guide tests and the campaign keep them.
enum class Guides { Off, On };

using Kestrow::Guide::RemoveGuides;

inline ::testing::AssertionResult LoadMainScene(engine::AssetDatabase& db, engine::Scene& scene,
                                                engine::RecordingMixer& mixer, uint64_t seed,
                                                Guides guides = Guides::Off) {
  engine::RegisterEngineTypes();
  Kestrow::RegisterGameTypes();
  if (!db.LoadFolder(KESTROW_ASSETS_DIR)) return ::testing::AssertionFailure() << db.ErrorReport();
  scene.System<engine::AudioSystem>().SetMixer(&mixer);
  engine::Random().Seed(seed);
  if (!db.LoadScene("main", scene)) return ::testing::AssertionFailure() << db.ErrorReport();
  if (guides == Guides::Off) RemoveGuides(scene);
  return ::testing::AssertionSuccess();
}

// One run of the app on the main scene, for tests that play it through the screen; a restart is
// a second run on the same data folder. Tests derive their own helpers from it.
struct MainSceneRun {
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;

  ~MainSceneRun() { scene.Clear(); }
  ::testing::AssertionResult Load(uint64_t seed) { return LoadMainScene(db, scene, mixer, seed); }
  void StepSeconds(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) scene.Step(kFrame);
  }
  Kestrow::Core::ShowHideGameobjects& Controller() {
    return *scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
  }
  Kestrow::Shop::Purse& Purse() { return *scene.FindWithTag("Player")->GetComponent<Kestrow::Shop::Purse>(); }
};

// A fresh data folder for saves and settings, bound for the test's lifetime and removed after.
class TempDataFolder {
 public:
  explicit TempDataFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    engine::BindDefaultKeyValueStore(path_);
  }
  ~TempDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Fells every living enemy of the scene at once (battles won without a fight).
inline void FellEveryEnemy(engine::Scene& scene) {
  for (engine::GameObject* enemy : scene.FindGameObjectsWithTag("Enemy"))
    if (auto* health = enemy->GetComponent<Kestrow::Stats::Health>(); health && !health->IsDead())
      health->TakeDamage(nullptr, 1e9);
}

// Starts a battle and kills every enemy as it appears, until the game is back in the menu
// with the battle saved; false when that takes longer than `seconds`.
inline bool WinABattle(engine::Scene& scene, Kestrow::Core::ShowHideGameobjects& controller, double seconds = 120) {
  constexpr float kFrame = 1.0f / 60.0f;
  controller.StartGame();
  for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
    if (controller.isInMenu && controller.isSaveable) return true;
    scene.Step(kFrame);
    FellEveryEnemy(scene);
  }
  return false;
}

// The row `row` of the shop list `list` (such as "EntShop Panel"), with the list turned page by
// page, as a player would, until the row shows; nullptr when no page of the list holds it.
inline Kestrow::Shop::ShopObject* TurnShopListTo(engine::Scene& scene, const std::string& list, const std::string& row) {
  engine::GameObject* listObject = scene.Find("Shop Canvas/Shop Panel/" + list);
  auto* panel = listObject ? listObject->GetComponent<Kestrow::UI::ShopPanel>() : nullptr;
  if (!panel) return nullptr;
  Kestrow::Shop::ShopObject* found = nullptr;
  for (auto* r : scene.FindObjectsOfType<Kestrow::Shop::ShopObject>(true))
    if (r->gameObject().name() == row && panel->PageOf(*r) >= 0) found = r;
  if (!found) return nullptr;
  const int target = panel->PageOf(*found);
  for (int turns = 0; turns < panel->PageCount() && panel->currentPage != target; ++turns) {
    auto& button = panel->currentPage < target ? panel->nextPageButton : panel->previousPageButton;
    if (!button) break;
    button->Click();
    scene.Step(1.0f / 60.0f);
  }
  return found->gameObject().activeInHierarchy() ? found : nullptr;
}

}  // namespace testsupport
