// A long campaign in one go: 200 waves (100 under the sanitizers) played by the autopilot, saved after every wave and the
// game closed and started again every 20. Nothing may outlive its battle: after every wave the
// menu holds exactly the objects it held after the session's first wave (the first menu also
// shows the session's welcome bonuses, which go once paid), besides the characters the slots
// hold, which the autopilot buys and moves as it goes, and those bonuses (and the new game's
// tutorial guides, which go once followed). Under the sanitizers this is the
// leak and memory-fault run of the whole game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/sim/Campaign.h"
#include "app/sim/Simulator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/SpawnTargeting.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Guide/BoxGuide.h"
#include "game/Guide/UpgradeGuide.h"

namespace {

namespace fs = std::filesystem;

#ifdef KESTROW_SANITIZED
// The sanitizers make every wave many times slower; 100 waves still restart the game four times
// and play well into the endless phase, inside the test's time limit on a two-core machine.
constexpr int kWaves = 100;
#else
constexpr int kWaves = 200;
#endif
constexpr int kRestartEvery = 20;

// Whether `o` is (inside) a character placed in a slot, or one of the session's welcome
// bonuses, which go once paid (the first victory of a session may come after its first wave).
bool IsPlaced(const engine::GameObject& o, const std::set<const engine::GameObject*>& placed) {
  const engine::GameObject* root = &o;
  while (root->parent()) root = root->parent();
  if (placed.count(root) > 0 || root->name() == "Session Bonus") return true;
  // The guides still waiting after the first wave: the upgrade guide (until followed) and the
  // box guide (until the first box is opened).
  return root->GetComponent<Kestrow::Guide::UpgradeGuide>() || root->GetComponent<Kestrow::Guide::BoxGuide>();
}

// The slots' characters, and the markers that abilities placed by touch keep (hidden) between
// uses: one per ability, made at its first use.
std::set<const engine::GameObject*> PlacedCharacters(engine::Scene& scene) {
  std::set<const engine::GameObject*> placed;
  for (auto* slot : scene.FindObjectsOfType<Kestrow::Core::CharacterButtonControl>(true))
    if (slot->GetCurrentUser()) placed.insert(slot->GetCurrentUser());
  for (auto* current : scene.FindObjectsOfTypeAll<Kestrow::Ability::CurrentAbility>()) {
    Kestrow::Ability::Ability* ability = current->GetCurrentAbility();
    auto* placing = ability ? dynamic_cast<Kestrow::Ability::SpawnTargeting*>(ability->targetingStrategy) : nullptr;
    if (placing && placing->targetingPrefabInstance) placed.insert(placing->targetingPrefabInstance.get());
  }
  return placed;
}

std::multiset<std::string> NamesOf(engine::Scene& scene) {
  std::multiset<std::string> names;
  const auto placed = PlacedCharacters(scene);
  for (const auto& o : scene.objects())
    if (!IsPlaced(*o, placed)) names.insert(o->name());
  return names;
}

// The objects of the scene, the slots' characters and the welcome bonuses left out.
size_t CountWithoutPlaced(engine::Scene& scene) { return NamesOf(scene).size(); }

// What the scene holds beyond `before`, for the failure message.
std::string NewNames(engine::Scene& scene, std::multiset<std::string> before) {
  std::string out;
  for (const std::string& name : NamesOf(scene)) {
    auto it = before.find(name);
    if (it != before.end()) before.erase(it);
    else out += "'" + name + "' ";
  }
  if (!before.empty()) {
    out += "; gone: ";
    for (const std::string& name : before) out += "'" + name + "' ";
  }
  return out;
}

std::string FirstError(const engine::LogCapture& log) {
  for (const engine::LogEntry& e : log.entries())
    if (e.level == engine::LogLevel::Error) return e.message;
  return {};
}

}  // namespace

TEST(SoakTest, ALongCampaignSavedEveryWaveAndRestartedEveryTwentyLeavesNothingBehind) {
  fs::path folder = fs::temp_directory_path() / ("kestrow-soak-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  engine::LogCapture log;
  {
    kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, folder);
    std::string error;
    ASSERT_TRUE(campaign.Start(error)) << error;
    size_t settledCount = 0;
    std::multiset<std::string> settledNames;
    int won = 0, furthest = 0;
    for (int played = 1; played <= kWaves; ++played) {
      engine::Random().Seed(kestrow_sim::BattleSeed(7, played));
      kestrow_sim::WaveRecord record;
      ASSERT_TRUE(campaign.PlayWave(record, error)) << error;
      ASSERT_TRUE(campaign.Save()) << "wave " << record.wave;
      won += record.won;
      furthest = std::max(furthest, record.wave);
      bool firstOfSession = played % kRestartEvery == 1;
      if (firstOfSession) {
        settledCount = CountWithoutPlaced(campaign.scene());
        settledNames = NamesOf(campaign.scene());
      }
      ASSERT_EQ(CountWithoutPlaced(campaign.scene()), settledCount)
          << "after wave " << record.wave << " (battle " << played << "), new: " << NewNames(campaign.scene(), settledNames);
      if (played % kRestartEvery == 0 && played < kWaves) {
        int next = campaign.NextWave();
        ASSERT_TRUE(campaign.Reload(error)) << error;
        ASSERT_EQ(campaign.NextWave(), next) << "the restarted game goes on from its save";
      }
    }
    EXPECT_GE(furthest, 5);
    EXPECT_GT(won, 0);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << FirstError(log);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
