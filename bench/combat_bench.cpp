// Simulation cost of one frame of a heavy late-game battle on the authored content: 300
// enemies of every kind walking, striking and throwing at the tower, 40 launchers (the three
// starter kinds) choosing targets and firing, 600 shots in flight and 20 ability uses of the
// starters burning, striking and showering at once, while the tower fires its shockwave by
// itself whenever its cooldown is over, 12 summoned warriors (two of them big, empowered
// dark knights) and 6 archers fight in front of the tower, and 4 area hazards (two spore patches
// stinging one enemy at a time, two poison clouds hurting all they caught in passes) stand on the
// crowd. BM_CombatBattleFrameStarters is the same battle without the summons and the hazards.
// One frame is Scene::Step(1/60 s) with no renderer, so
// about five frames in six also run a 0.02 s physics step.
//
// The battle is kept at strength between frames, outside the timing: fallen enemies are
// replaced by fresh ones spread over the field (the tower is immortal, so the battle never
// ends), shots that hit or landed are replaced by new ones fired from the launchers' side at
// random living enemies, and ability uses that ran out are replaced by new ones aimed at
// random living enemies; hazards that ended are replaced by new ones on random living enemies.
// Everything that happens inside a frame (hits, deaths and their spin,
// selections, throws, launcher shots, every tick of the running abilities) is measured.
//
// BM_CrowdScaling plays the same battle with 100, 300, 1,000 and 3,000 enemies, in two series:
// "fixed" keeps 40 launchers, 600 shots and 20 uses; "proportional" grows the launchers and the
// shots with the enemies (300 enemies: 40 and 600). Frame cost must grow linearly with the crowd:
// from 300 to 3,000 enemies at most about ten-fold in either series.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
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
#include "game/Ability/Ability.h"
#include "game/Ability/AbilityData.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/DelayedClickTargeting.h"
#include "game/Combat/CooldownStore.h"
#include "game/Combat/LauncherRegistry.h"
#include "game/Combat/Projectile.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Combat/ProjectileLauncherTeamControl.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Control/SummonTeamControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Mana.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/ChooseSummonType.h"
#include "game/Stats/Health.h"
#include "game/Stats/Progression.h"
#include "game/Utils/AreaQueries.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vec2;

// How big the battle is.
struct Crowd {
  int enemies = 300;
  int launchers = 40;
  int shots = 600;
  int abilityUses = 20;
  int warriors = 12;
  int archers = 6;
  int hazards = 4;
};
constexpr float kFrame = 1.0f / 60.0f;
// About what the starters deal per shot.
constexpr double kShotDamage = 12;

class CombatBattle {
 public:
  explicit CombatBattle(Crowd crowd) : crowd_(crowd) {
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
    stats.characterClass = Kestrow::Stats::CharacterClass::Tower;  // its cooldown and price
    stats.progression = db_.Get<Kestrow::Stats::Progression>("stats/progression");
    stats.infinitiveData = db_.Get<Kestrow::Stats::InfinitiveStats>("stats/scaling/tower");
    auto& health = tower.AddComponent<Kestrow::Stats::Health>();
    health.characterType = Kestrow::Stats::Health::CharacterType::TOWER;
    health.isImmortial = true;
    // As in the main scene: the shockwave fires by itself, paid from the player's pool.
    tower.AddComponent<Kestrow::Combat::CooldownStore>();
    shockwave_ = db_.Get<Kestrow::Ability::Ability>("abilities/tower-shockwave");
    tower.AddComponent<Kestrow::Ability::CurrentAbility>().ability = shockwave_;
    towerCooldown_ = tower.GetComponent<Kestrow::Combat::CooldownStore>();
    GameObject& player = scene_.CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<Kestrow::Mana>();

    scene_.CreateObject("Launcher Team").AddComponent<Kestrow::Combat::ProjectileLauncherTeamControl>();
    scene_.CreateObject("Summon Team").AddComponent<Kestrow::Control::SummonTeamControl>();
    for (const char* id : {"summons/shield-man", "summons/dark-knight", "summons/forest-archer"})
      summonKinds_.push_back(db_.FindTemplate(id));

    const char* ents[] = {"ents/flame-ent", "ents/knight-ent", "ents/bomber-ent"};
    // Ten to a row behind the tower's line, as many rows as it takes.
    for (int i = 0; i < crowd_.launchers; ++i) {
      Vec2 at{-9.5f + 0.5f * float(i % 10), -2 + 1.2f * float(i / 10)};
      GameObject& ent = scene_.Instantiate(*db_.FindTemplate(ents[i % 3]), at);
      if (i < 3) starters_.push_back(&ent);  // one of each kind uses the abilities
    }
    for (const char* id : {"abilities/flame-ent", "abilities/knight-ent", "abilities/bomber-ent"})
      abilities_.push_back(db_.Get<Kestrow::Ability::Ability>(id));
    uses_.resize(size_t(crowd_.abilityUses));
    for (Kestrow::Ability::Ability* a : abilities_)
      if (!a || !dynamic_cast<Kestrow::Ability::DelayedClickTargeting*>(a->targetingStrategy)) ok_ = false;
    for (GameObject* kind : summonKinds_) ok_ = ok_ && kind;
    if (!shockwave_ || !ok_) {
      ok_ = false;
      return;
    }
    for (const char* id : {"enemies/goblin", "enemies/goblin", "enemies/orc", "enemies/soldier", "enemies/soldier",
                           "enemies/demon", "enemies/bigamachi", "enemies/goblin-captain", "enemies/orc-chief"})
      enemyKinds_.push_back(db_.FindTemplate(id));
    for (const char* id : {"projectiles/fire-bolt", "projectiles/blade", "projectiles/bomb"})
      shotKinds_.push_back(db_.FindTemplate(id));
    for (const char* id : {"abilities/spore-patch", "abilities/poison-cloud"}) hazardKinds_.push_back(db_.FindTemplate(id));
    if (!hazardKinds_[0] || !hazardKinds_[1]) {
      ok_ = false;
      return;
    }
    hazards_.resize(size_t(crowd_.hazards));

    // Spread over the field, as a battle that has been going on for a while.
    for (int i = 0; i < crowd_.enemies; ++i) SpawnEnemy(-5 + 17 * engine::Random().Value());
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
    for (int i = living; i < crowd_.enemies; ++i) SpawnEnemy(-4 + 16 * engine::Random().Value());
    // The launchers' own shots count too: they are found through the launchers' last shot.
    std::erase_if(shots_, [](const engine::Handle<GameObject>& h) { return !h; });
    for (Kestrow::Combat::ProjectileLauncher* l : scene_.System<Kestrow::Combat::LauncherRegistry>().launchers())
      if (l->currentProjectile && std::find(shots_.begin(), shots_.end(), l->currentProjectile) == shots_.end())
        shots_.push_back(l->currentProjectile);
    for (size_t i = shots_.size(); i < size_t(crowd_.shots) && !alive_.empty(); ++i) {
      GameObject* target = alive_[size_t(engine::Random().Range(0, int(alive_.size())))];
      GameObject& shotTemplate = *shotKinds_[i % 3];
      Vec2 from{-9.5f + 4 * engine::Random().Value(), -2 + 5 * engine::Random().Value()};
      GameObject& shot = scene_.Instantiate(shotTemplate, from);
      shot.GetComponent<Kestrow::Combat::Projectile>()->ProjectileConfiguration(nullptr, target, kShotDamage);
      shots_.emplace_back(&shot);
    }
    // Fallen warriors and archers whose time ran out are called again, in front of the tower.
    std::erase_if(warriors_, [](const engine::Handle<GameObject>& h) { return !h; });
    std::erase_if(archers_, [](const engine::Handle<GameObject>& h) { return !h; });
    for (size_t i = warriors_.size(); i < size_t(crowd_.warriors); ++i) {
      GameObject& kind = *summonKinds_[i % 6 == 5 ? 1 : 0];  // one big summon in six
      warriors_.emplace_back(&scene_.Instantiate(kind, {-5.5f, engine::Random().Range(-4.2f, -2.8f)}));
    }
    for (size_t i = archers_.size(); i < size_t(crowd_.archers); ++i) {
      GameObject& archer = scene_.Instantiate(*summonKinds_[2], {-6.2f, engine::Random().Range(-4.2f, -2.8f)});
      archer.GetComponent<Kestrow::Stats::ChooseSummonType>()->ConfigureSummon(10);
      archers_.emplace_back(&archer);
    }
    // A use lives as long as the routines of its effects hold it.
    for (size_t i = 0; i < uses_.size() && !alive_.empty(); ++i)
      if (uses_[i].expired()) uses_[i] = StartUse(i % abilities_.size());
    // A spore patch lasts what the Dark Mushroom gives it; a cloud ends after its passes.
    for (size_t i = 0; i < hazards_.size() && !alive_.empty(); ++i)
      if (!hazards_[i]) {
        GameObject* on = alive_[size_t(engine::Random().Range(0, int(alive_.size())))];
        GameObject& hazard = scene_.Instantiate(*hazardKinds_[i % 2], on->transform().position());
        if (i % 2 == 0) scene_.Destroy(hazard, 5);
        hazards_[i] = &hazard;
      }
  }
  int StandingHazards() const {
    int n = 0;
    for (const auto& h : hazards_) n += bool(h);
    return n;
  }

  int RunningUses() const {
    int n = 0;
    for (const auto& use : uses_) n += !use.expired();
    return n;
  }
  float TowerCooldown() const { return towerCooldown_->GetTimeRemaining(shockwave_); }

  size_t ShotCount() const { return shots_.size(); }
  size_t SummonCount() const { return warriors_.size() + archers_.size(); }
  int AtTheTower() const {
    int n = 0;
    for (Kestrow::Control::EnemyController* e : scene_.FindSystem<Kestrow::Control::EnemyRegistry>()->enemies())
      n += e->IsAttackingMode();
    return n;
  }

 private:
  // One use of a starter's ability, aimed as a finger would aim it: the marker on a random
  // living enemy, kept inside the marker's limits; then the ability's own filters and effects.
  std::weak_ptr<Kestrow::Ability::AbilityData> StartUse(size_t kind) {
    Kestrow::Ability::Ability& ability = *abilities_[kind];
    auto& aim = static_cast<Kestrow::Ability::DelayedClickTargeting&>(*ability.targetingStrategy);
    const auto& t = aim.targetingType;
    GameObject* target = alive_[size_t(engine::Random().Range(0, int(alive_.size())))];
    Vec2 point = aim.ConfigureBoundary(target->transform().position());
    auto data = std::make_shared<Kestrow::Ability::AbilityData>(*starters_[kind]);
    data->areaRadius = t.areaAffectRadius;
    data->targetingShape = t.targetingShape;
    data->targetedPoint = point;
    if (t.targetingShape == Kestrow::TargetingShape::Box) {
      data->width = t.width;
      data->height = t.height;
      data->targets = Kestrow::Ability::TargetSequence::FromQuery(
          Kestrow::Utils::GetGameObjectsInBoxFromFeet(scene_, point + t.tolerance, t.width, t.height, 0, "Enemy"));
    } else {
      data->targets = Kestrow::Ability::TargetSequence::FromQuery(
          Kestrow::Utils::GetGameObjectsInRadiusFromFeet(scene_, point, t.areaAffectRadius));
    }
    ability.TargetAquired(data);  // free of mana: the use carries no price
    return data;
  }

  void SpawnEnemy(float x) {
    GameObject& kind = *enemyKinds_[size_t(engine::Random().Range(0, int(enemyKinds_.size())))];
    scene_.Instantiate(kind, {x, engine::Random().Range(-3.7f, -3.35f)});
  }

  Crowd crowd_;
  fs::path folder_;
  engine::AssetDatabase db_;
  engine::Scene scene_;
  bool ok_ = false;
  Kestrow::Core::ShowHideGameobjects* controller_ = nullptr;
  std::vector<GameObject*> enemyKinds_, shotKinds_, hazardKinds_, alive_;
  std::vector<engine::Handle<GameObject>> hazards_;
  std::vector<engine::Handle<GameObject>> shots_, warriors_, archers_;
  std::vector<GameObject*> summonKinds_;
  std::vector<GameObject*> starters_;
  std::vector<Kestrow::Ability::Ability*> abilities_;
  std::vector<std::weak_ptr<Kestrow::Ability::AbilityData>> uses_;
  Kestrow::Ability::Ability* shockwave_ = nullptr;
  Kestrow::Combat::CooldownStore* towerCooldown_ = nullptr;
};

void RunBattle(benchmark::State& state, Crowd crowd) {
  CombatBattle battle(crowd);
  if (!battle.ok()) {
    state.SkipWithError(("content does not load: " + battle.errors()).c_str());
    return;
  }
  double shotsInFlight = 0, atTheTower = 0, abilityUses = 0, summons = 0, hazards = 0;
  int shockwaves = 0;
  float lastCooldown = battle.TowerCooldown();
  for (auto _ : state) {
    state.PauseTiming();
    battle.TopUp();
    shotsInFlight += double(battle.ShotCount());
    atTheTower += double(battle.AtTheTower());
    abilityUses += double(battle.RunningUses());
    summons += double(battle.SummonCount());
    hazards += double(battle.StandingHazards());
    // The cooldown only goes up when the shockwave has just fired.
    float cooldown = battle.TowerCooldown();
    shockwaves += cooldown > lastCooldown;
    lastCooldown = cooldown;
    state.ResumeTiming();
    battle.scene().Step(kFrame);
  }
  state.counters["abilities"] = abilityUses / double(state.iterations());
  state.counters["shockwaves"] = shockwaves;
  state.counters["at_tower"] = atTheTower / double(state.iterations());
  state.counters["enemies"] = crowd.enemies;
  state.counters["hazards"] = hazards / double(state.iterations());
  state.counters["launchers"] = crowd.launchers;
  state.counters["shots"] = shotsInFlight / double(state.iterations());
  state.counters["summons"] = summons / double(state.iterations());
}

void BM_CombatBattleFrame(benchmark::State& state) { RunBattle(state, Crowd{}); }
BENCHMARK(BM_CombatBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The battle of the starters alone: what the summons and the hazards add is the difference.
void BM_CombatBattleFrameStarters(benchmark::State& state) {
  Crowd crowd;
  crowd.warriors = crowd.archers = crowd.hazards = 0;
  RunBattle(state, crowd);
}
BENCHMARK(BM_CombatBattleFrameStarters)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Arguments: enemies, and 0 for the fixed series or 1 for the proportional one.
void BM_CrowdScaling(benchmark::State& state) {
  Crowd crowd;
  crowd.enemies = int(state.range(0));
  if (state.range(1) == 1) {
    crowd.launchers = std::max(1, Crowd{}.launchers * crowd.enemies / Crowd{}.enemies);
    crowd.shots = Crowd{}.shots * crowd.enemies / Crowd{}.enemies;
  }
  RunBattle(state, crowd);
}
BENCHMARK(BM_CrowdScaling)
    ->ArgNames({"enemies", "proportional"})
    ->ArgsProduct({{100, 300, 1000, 3000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
