// Simulation cost of one frame of a heavy late-game battle on the authored content: 300
// enemies of every kind walking, striking and throwing at the tower, 40 launchers (the three
// starter kinds) choosing targets and firing, and 600 shots in flight. One frame is
// Scene::Step(1/60 s) with no renderer, so about five frames in six also run a 0.02 s physics
// step.
//
// The battle is kept at strength between frames, outside the timing: fallen enemies are
// replaced by fresh ones spread over the field (the tower is immortal, so the battle never
// ends), and shots that hit or landed are replaced by new ones fired from the launchers' side
// at random living enemies. Everything that happens inside a frame (hits, deaths and their spin,
// selections, throws, launcher shots) is measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiTypes.h"
#include "game/Combat/LauncherRegistry.h"
#include "game/Combat/Projectile.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Combat/ProjectileLauncherTeamControl.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vec2;

constexpr int kEnemies = 300;
constexpr int kLaunchers = 40;
constexpr int kShots = 600;
constexpr float kFrame = 1.0f / 60.0f;
// About what the starters deal per shot.
constexpr double kShotDamage = 12;

class CombatBattle {
 public:
  CombatBattle() {
    folder_ = fs::temp_directory_path() / ("kestrow-combat-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    engine::BindDefaultKeyValueStore(folder_);
    engine::SetMinimumLogLevel(engine::LogLevel::Error);
    engine::RegisterEngineTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    Kestrow::RegisterGameTypes();
    ok_ = db_.LoadFolder(KESTROW_ASSETS_DIR);
    if (!ok_) return;
    db_.Attach(scene_);
    engine::Random().Seed(99);

    GameObject& controllerObject = scene_.CreateObject("Game Controller");
    controllerObject.SetTag("GameController");
    controller_ = &controllerObject.AddComponent<Kestrow::Core::ShowHideGameobjects>();

    GameObject& tower = scene_.CreateObject("Tower");
    tower.SetTag("Tower");
    tower.SetLayer(engine::LayerFromName("Tower"));
    tower.transform().SetPosition({-8, -3.5f});
    auto& box = tower.AddComponent<engine::BoxCollider2D>();
    box.SetSize({2, 5});
    box.SetOffset({0, 2.5f});
    auto& stats = tower.AddComponent<Kestrow::Stats::BaseStats>();
    stats.infinitiveData = db_.Get<Kestrow::Stats::InfinitiveStats>("stats/scaling/tower");
    auto& health = tower.AddComponent<Kestrow::Stats::Health>();
    health.characterType = Kestrow::Stats::Health::CharacterType::TOWER;
    health.isImmortial = true;

    scene_.CreateObject("Launcher Team").AddComponent<Kestrow::Combat::ProjectileLauncherTeamControl>();

    const char* ents[] = {"ents/flame-ent", "ents/knight-ent", "ents/bomber-ent"};
    for (int i = 0; i < kLaunchers; ++i) {
      Vec2 at{-9.5f + 0.5f * float(i % 10), -2 + 1.2f * float(i / 10)};
      scene_.Instantiate(*db_.FindTemplate(ents[i % 3]), at);
    }
    for (const char* id : {"enemies/goblin", "enemies/goblin", "enemies/orc", "enemies/soldier", "enemies/soldier",
                           "enemies/demon", "enemies/bigamachi", "enemies/goblin-captain", "enemies/orc-chief"})
      enemyKinds_.push_back(db_.FindTemplate(id));
    for (const char* id : {"projectiles/fire-bolt", "projectiles/blade", "projectiles/bomb"})
      shotKinds_.push_back(db_.FindTemplate(id));

    // Spread over the field, as a battle that has been going on for a while.
    for (int i = 0; i < kEnemies; ++i) SpawnEnemy(-5 + 17 * engine::Random().Value());
    scene_.Step(kFrame);
    controller_->isGameMode = true;
    TopUp();
    scene_.Step(kFrame);
  }
  ~CombatBattle() {
    scene_.Clear();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  bool ok() const { return ok_; }
  std::string errors() const { return db_.ErrorReport(); }
  engine::Scene& scene() { return scene_; }

  // Back to full strength: replacements for the fallen enemies and the spent shots.
  void TopUp() {
    const auto& enemies = scene_.System<Kestrow::Control::EnemyRegistry>().enemies();
    int living = 0;
    alive_.clear();
    for (Kestrow::Control::EnemyController* e : enemies) {
      auto* h = e->GetComponent<Kestrow::Stats::Health>();
      if (h && !h->IsDead()) {
        ++living;
        alive_.push_back(&e->gameObject());
      }
    }
    // In a real wave enemies come in one by one and spread along the field as they walk; a
    // whole crowd of replacements dropped at the spawn point would walk in one heap, which no
    // wave plan does. So the replacements are spread over the field as well.
    for (int i = living; i < kEnemies; ++i) SpawnEnemy(-4 + 16 * engine::Random().Value());
    // The launchers' own shots count too: they are found through the launchers' last shot.
    std::erase_if(shots_, [](const engine::Handle<GameObject>& h) { return !h; });
    for (Kestrow::Combat::ProjectileLauncher* l : scene_.System<Kestrow::Combat::LauncherRegistry>().launchers())
      if (l->currentProjectile && std::find(shots_.begin(), shots_.end(), l->currentProjectile) == shots_.end())
        shots_.push_back(l->currentProjectile);
    for (size_t i = shots_.size(); i < size_t(kShots) && !alive_.empty(); ++i) {
      GameObject* target = alive_[size_t(engine::Random().Range(0, int(alive_.size())))];
      GameObject& shotTemplate = *shotKinds_[i % 3];
      Vec2 from{-9.5f + 4 * engine::Random().Value(), -2 + 5 * engine::Random().Value()};
      GameObject& shot = scene_.Instantiate(shotTemplate, from);
      shot.GetComponent<Kestrow::Combat::Projectile>()->ProjectileConfiguration(nullptr, target, kShotDamage);
      shots_.emplace_back(&shot);
    }
  }

  size_t ShotCount() const { return shots_.size(); }
  int AtTheTower() const {
    int n = 0;
    for (Kestrow::Control::EnemyController* e : scene_.FindSystem<Kestrow::Control::EnemyRegistry>()->enemies())
      n += e->IsAttackingMode();
    return n;
  }

 private:
  void SpawnEnemy(float x) {
    GameObject& kind = *enemyKinds_[size_t(engine::Random().Range(0, int(enemyKinds_.size())))];
    scene_.Instantiate(kind, {x, engine::Random().Range(-3.7f, -3.35f)});
  }

  fs::path folder_;
  engine::AssetDatabase db_;
  engine::Scene scene_;
  bool ok_ = false;
  Kestrow::Core::ShowHideGameobjects* controller_ = nullptr;
  std::vector<GameObject*> enemyKinds_, shotKinds_, alive_;
  std::vector<engine::Handle<GameObject>> shots_;
};

void BM_CombatBattleFrame(benchmark::State& state) {
  CombatBattle battle;
  if (!battle.ok()) {
    state.SkipWithError(("content does not load: " + battle.errors()).c_str());
    return;
  }
  double shotsInFlight = 0, atTheTower = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.TopUp();
    shotsInFlight += double(battle.ShotCount());
    atTheTower += double(battle.AtTheTower());
    state.ResumeTiming();
    battle.scene().Step(kFrame);
  }
  state.counters["at_tower"] = atTheTower / double(state.iterations());
  state.counters["enemies"] = kEnemies;
  state.counters["launchers"] = kLaunchers;
  state.counters["shots"] = shotsInFlight / double(state.iterations());
}
BENCHMARK(BM_CombatBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
