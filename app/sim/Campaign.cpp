#include "app/sim/Campaign.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "app/sim/Autopilot.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Reward/BoxDropper.h"
#include "game/Reward/CoinCanvas.h"
#include "game/Reward/CoinGiver.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Stats/PurchasableObject.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/BattleStatistics.h"
#include "game/Stats/Health.h"
#include "game/UI/UIControl.h"

namespace kestrow_sim {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::GameObject;

namespace {

// The window size the battle screen is laid out on; headless, nothing is drawn at it.
constexpr int kScreenWidth = 1280, kScreenHeight = 720;
// How long a stage may take, in game seconds, before the campaign counts as stuck.
constexpr double kMenuToBattleSeconds = 60;
constexpr double kLongestBattleSeconds = 3600;
constexpr double kSettleSeconds = 60;
// Game time stands still while the game is held (a guide, the pause panel): a hold the
// autopilot does not lift in this many frames fails the wait instead of stalling it.
constexpr int kLongestHoldFrames = 60 * 60;

template <typename T>
T* TaggedComponent(engine::Scene& scene, const char* tag) {
  GameObject* o = scene.FindWithTag(tag);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

Campaign::Campaign(fs::path assets, fs::path dataFolder) : assets_(std::move(assets)), dataFolder_(std::move(dataFolder)) {
  std::error_code ec;
  fs::create_directories(dataFolder_, ec);  // a failure shows when the first save is refused
  engine::SetDataFolderOverride(dataFolder_);
  engine::BindDefaultKeyValueStore(dataFolder_);
}

Campaign::~Campaign() {
  pilot_.reset();
  scene_.reset();
  db_.reset();
}

bool Campaign::Start(std::string& error) {
  engine::RegisterEngineTypes();
  Kestrow::RegisterGameTypes();
  db_ = std::make_unique<engine::AssetDatabase>();
  if (!db_->LoadFolder(assets_)) {
    error = "the content in '" + assets_.string() + "' has errors:\n" + db_->ErrorReport();
    return false;
  }
  std::vector<std::string> problems;
  engine::ApplySortingLayers(db_->project(), &problems);
  if (!problems.empty()) {
    error = "project.json: " + problems.front();
    return false;
  }
  engine::Screen().SetSize(kScreenWidth, kScreenHeight);
  engine::Screen().SetNative(kScreenWidth, kScreenHeight);

  scene_ = std::make_unique<engine::Scene>();
  db_->Attach(*scene_);
  scene_->System<engine::UiSystem>();     // the autopilot's touches reach the buttons
  scene_->System<engine::AudioSystem>();  // silent: no mixer
  const std::string sceneId = db_->sceneList().empty() ? "main" : db_->sceneList().front();
  if (!db_->LoadScene(sceneId, *scene_)) {
    error = "scene '" + sceneId + "' has errors:\n" + db_->ErrorReport();
    return false;
  }
  pilot_ = std::make_unique<Autopilot>(*scene_);
  pilot_->SetAbilitiesAllowed(abilitiesAllowed_);
  spentAtLastRecord_ = 0;
  auto* controller = TaggedComponent<Kestrow::Core::ShowHideGameobjects>(*scene_, "GameController");
  if (!controller) {
    error = "the main scene has no game controller";
    return false;
  }
  // The screen fades in; the menu is ready once the start button takes touches.
  StepUntil([&] { return controller->isInMenu && scene_->Find("Battle Canvas/Start Wawe Button"); }, 10);
  return true;
}

bool Campaign::Reload(std::string& error) {
  // As the app closes: the components hear of it (a menu saves itself), then everything goes.
  scene_->BroadcastApplicationQuit();
  const int streak = comfortableWins();
  pilot_.reset();
  scene_.reset();
  db_.reset();
  if (!Start(error)) return false;
  // The player at the controls is the same one: what it remembers of its last battles stays.
  SetComfortableWins(streak);
  return true;
}

int Campaign::comfortableWins() const { return pilot_ ? pilot_->comfortableWins() : 0; }

void Campaign::SetComfortableWins(int wins) {
  if (pilot_) pilot_->SetComfortableWins(wins);
}

void Campaign::SetAbilitiesAllowed(bool allowed) {
  abilitiesAllowed_ = allowed;
  if (pilot_) pilot_->SetAbilitiesAllowed(allowed);
}

void Campaign::Step() {
  pilot_->BeforeFrame();
  scene_->Step(kFrameSeconds);
}

template <typename Done>
bool Campaign::StepUntil(Done done, double gameSeconds) {
  const double until = scene_->time().time + gameSeconds;
  const Clock::time_point wallStart = Clock::now();
  const double gameStart = scene_->time().time;
  int heldFrames = 0;
  while (!done()) {
    if (scene_->time().time > until) return false;
    heldFrames = scene_->time().timeScale > 0 ? 0 : heldFrames + 1;
    if (heldFrames > kLongestHoldFrames) return false;
    Step();
    if (speed_ > 0) {
      auto due = wallStart + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>((scene_->time().time - gameStart) / speed_));
      std::this_thread::sleep_until(due);
    }
  }
  return true;
}

bool Campaign::PlayWave(WaveRecord& record, std::string& error) {
  engine::Scene& scene = *scene_;
  auto* controller = TaggedComponent<Kestrow::Core::ShowHideGameobjects>(scene, "GameController");
  auto* towerHealth = TaggedComponent<Kestrow::Stats::Health>(scene, "Tower");
  auto* towerStats = TaggedComponent<Kestrow::Stats::BaseStats>(scene, "Tower");
  auto* purse = TaggedComponent<Kestrow::Shop::Purse>(scene, "Player");
  auto* hud = TaggedComponent<Kestrow::UI::UIControl>(scene, "GameCanvas");
  if (!controller || !towerHealth || !purse) {
    error = "the main scene lacks the controller, the tower's health or the player's purse";
    return false;
  }
  record = WaveRecord{};
  record.wave = controller->GetCurrentWawe();
  pilot_->LookNow();
  const int usedBefore = pilot_->abilitiesUsed();
  // The shopping before this battle counts with it.
  const double spentBefore = spentAtLastRecord_;
  pilot_->TakeNewEnemyCount();
  const double gameStart = scene.time().time;
  const Clock::time_point wallStart = Clock::now();

  if (!StepUntil([&] { return controller->isGameMode; }, kMenuToBattleSeconds)) {
    error = "wave " + std::to_string(record.wave) + " did not start";
    return false;
  }
  if (!StepUntil([&] { return !controller->isGameMode; }, kLongestBattleSeconds)) {
    error = "the battle of wave " + std::to_string(record.wave) + " did not end";
    return false;
  }
  record.towerHealth = towerHealth->GetHealthPoints();
  // The pass is still on the controller until the return sequence's last step.
  record.passedWaves = controller->isPowerfulWave ? controller->passedWaveAmount : 0;
  const double fullHealth = towerHealth->GetInitialHealth();
  // The menu is settled once its return sequence is over, every reward is collected and the
  // banners, coin pop-ups and leftovers of the battle have gone.
  int looks = 0;
  auto settled = [&] {
    // The player may start the next battle while sparks or falling snow of the last one are
    // still on the screen: what that battle left no longer matters then.
    if (controller->isGameMode) return true;
    if (!controller->isInMenu || !controller->isSaveable || (hud && !hud->isClickable)) return false;
    if (pilot_->isShopping()) return false;
    // The searches below walk the whole scene: every tenth frame is soon enough.
    if (++looks % 10 != 1) return false;
    if (scene.Find("Reward Canvas/Reward Panel") || scene.Find("victory") || scene.Find("defeat")) return false;
    if (!scene.FindObjectsOfType<Kestrow::Reward::CoinCanvas>().empty()) return false;
    // Impact sparks and shots stuck in the ground go a moment after the battle.
    if (scene.delayedDestroyCount() > 0 || scene.FindWithTag("Projectile")) return false;
    for (Kestrow::Reward::BoxDropper* box : scene.FindObjectsOfType<Kestrow::Reward::BoxDropper>())
      if (!box->isClicked) return false;
    return true;
  };
  if (!StepUntil(settled, kSettleSeconds)) {
    error = "the menu did not settle after wave " + std::to_string(record.wave);
    return false;
  }
  record.won = controller->GetCurrentWawe() > record.wave;
  record.gameSeconds = scene.time().time - gameStart;
  record.wallMilliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - wallStart).count();
  record.enemies = pilot_->TakeNewEnemyCount();
  record.coins = purse->GetMoney();
  record.diamonds = purse->GetDiamond();
  record.towerLevel = towerStats ? towerStats->GetLevel() : 0;
  record.abilitiesUsed = pilot_->abilitiesUsed() - usedBefore;
  if (auto* statistics = Kestrow::Stats::BattleStatistics::Of(scene))
    for (const Kestrow::Stats::DamageLine& line : statistics->report().damage)
      record.damageByCharacter[line.className] += line.damage;
  record.enemyPower = controller->GetEnemyPowerRate();
  if (auto* language = controller->GetComponent<Kestrow::Core::LanguageSettings>())
    record.language = std::string(engine::EnumToString(language->language));
  record.coinsSpent = pilot_->coinsSpent() - spentBefore;
  spentAtLastRecord_ = pilot_->coinsSpent();
  for (auto* character : scene.FindObjectsOfTypeAll<Kestrow::Stats::PurchasableObject>())
    if (character->gameObject().isTemplate() && character->IsPurchased()) ++record.charactersOwned;
  pilot_->NoteBattle(record.won, fullHealth > 0 ? record.towerHealth / fullHealth : 0);
  // Levels above the first, once per character: the data is shared by its template and clones.
  std::set<const Kestrow::Stats::SpecialStatsData*> counted;
  for (auto* special : scene.FindObjectsOfTypeAll<Kestrow::Stats::SpecialStats>()) {
    const Kestrow::Stats::SpecialStatsData* d = special->specialStatsData;
    if (!d || !counted.insert(d).second) continue;
    record.specialStatLevels += d->cri_Chance_Level + d->cri_Per_Level + d->cooldownLevel + d->durabilityLevel - 4;
  }
  return true;
}

bool Campaign::Save() {
  auto* wrapper = scene_->FindObjectOfType<Kestrow::Saving::SavingWrapper>(true);
  return wrapper && wrapper->Save();
}

std::vector<std::string> Campaign::WaitingGivers() const {
  std::vector<std::string> names;
  for (Kestrow::Reward::CoinGiver* giver : scene_->FindObjectsOfType<Kestrow::Reward::CoinGiver>())
    names.push_back(giver->gameObject().name());
  std::sort(names.begin(), names.end());
  return names;
}

void Campaign::RemoveGivers(const std::vector<std::string>& names) {
  for (Kestrow::Reward::CoinGiver* giver : scene_->FindObjectsOfType<Kestrow::Reward::CoinGiver>())
    if (std::find(names.begin(), names.end(), giver->gameObject().name()) != names.end())
      scene_->Destroy(giver->gameObject());
}

int Campaign::NextWave() const {
  auto* controller = TaggedComponent<Kestrow::Core::ShowHideGameobjects>(*scene_, "GameController");
  return controller ? controller->GetCurrentWawe() : 0;
}

size_t Campaign::ObjectCount() const { return scene_->objectCount(); }

}  // namespace kestrow_sim
