/*
 * Plays the authored abilities in the main scene and checks what a player would notice: aiming,
 * payment, cooldowns, damage, visuals and clean-up. The fixture loads the scene with a recording
 * mixer and a key-value folder of its own, and a test then moves time on by stepping the scene in
 * frames of 1/60 s. Most battle tests find a character, start the game through the controller,
 * wait for an enemy, touch the character and then the enemy, and read health, mana and the
 * cooldown store. Tests that loop over several characters go back to the menu after each round,
 * because the rounds share one scene and one mana pool.
 */
#include <gtest/gtest.h>

#include "support/MainScene.h"
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/Ability/Ability.h"
#include "game/Ability/AbilityControl.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/DelayedClickTargeting.h"
#include "game/Combat/CooldownStore.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/ContinuousDamageEffect.h"
#include "game/PosionAreaEffect.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Mana.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Control/ObjectHider.h"

namespace {

namespace fs = std::filesystem;
namespace ab = Kestrow::Ability;
using engine::GameObject;
// Sixty of these make a second, so loop bounds such as 60 * 20 below are frame counts for 20 s.
constexpr float kFrame = 1.0f / 60.0f;

// The real content and the main scene, with characters carrying the authored abilities.
class AbilityContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // within one process reuse the path, which TearDown removes each time.
    folder = fs::temp_directory_path() / ("kestrow-ability-content-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Bound before the scene loads, so that anything its objects store or look up on waking goes
    // to this folder.
    engine::BindDefaultKeyValueStore(folder);
    // A failed ASSERT in SetUp ends it and skips the test body, so the tests can use the scene,
    // `controller` and `mana` without checking them again.
    ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 99));
    engine::Screen().SetSize(1920, 1080);
    scene.System<engine::UiSystem>();  // a touch on a character reaches it
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    mana = scene.FindWithTag("Player")->GetComponent<Kestrow::Mana>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(mana, nullptr);
  }
  void TearDown() override {
    // The scene goes first, while the folder its store is bound to still exists. The error code
    // overload keeps a failed removal from throwing out of the teardown.
    scene.Clear();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  ab::Ability* AbilityAsset(const std::string& id) { return db.Get<ab::Ability>(id); }

  // A starter placed by a slot of the main scene, its own shots held back so that whatever hurts an enemy is
  // its ability.
  GameObject& Starter(const std::string& name) {
    GameObject* o = nullptr;
    // Matches on the name of the class enum, not on the object's name, so callers pass "FlameEnt"
    // or "DefaultEnt". Empty slots are skipped.
    for (auto* slot : scene.FindObjectsOfType<Kestrow::Core::CharacterButtonControl>())
      if (GameObject* user = slot->GetCurrentUser())
        if (engine::EnumToString(user->GetComponent<Kestrow::Stats::BaseStats>()->GetCharacterClass()) == name) o = user;
    EXPECT_NE(o, nullptr) << name << " stands in no slot";
    // Every object tagged Ent loses its launcher's shots, not only the one returned: a neighbour's
    // projectile would otherwise pass for damage done by the ability. The launchers stay off
    // afterwards.
    for (GameObject* ent : scene.FindGameObjectsWithTag("Ent"))
      if (auto* launcher = ent->GetComponent<Kestrow::Combat::ProjectileLauncher>()) launcher->SetEnabled(false);
    return *o;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  // The 0.5 rounds to the nearest frame. As kFrame is a float slightly above 1/60, 0.6 s comes to
  // about 35.999998 frames, which a plain cut to int would turn into 35 instead of 36.
  void StepSeconds(double s) { Step(int(s / double(kFrame) + 0.5)); }

  // An enemy counts as on the field once its x is below 10. Null means that none has come that far
  // yet, which the waiting loops below take as a reason to step on.
  GameObject* EnemyOnField() {
    for (GameObject* e : scene.FindGameObjectsWithTag("Enemy"))
      if (e->transform().position().x < 10) return e;
    return nullptr;
  }
  // Starts a battle and steps until its first enemy is on the field (null after 20 s).
  GameObject* StartBattleUntilAnEnemyComes() {
    Step(30);
    controller->StartGame();
    GameObject* enemy = nullptr;
    // The condition looks for an enemy before each step, so the loop stops in the state where one
    // was first seen, with no extra frame played. After 1200 steps without one the result is null,
    // which callers must check.
    for (int i = 0; i < 60 * 20 && !(enemy = EnemyOnField()); ++i) Step();
    return enemy;
  }
  double HealthOf(GameObject& o) { return o.GetComponent<Kestrow::Stats::Health>()->GetHealthPoints(); }
  void Tap(engine::Vec2 world) {
    // Converted once, so press and release hit the same screen point even if the camera moves in
    // between.
    engine::Vec2 screen = engine::Camera::main(scene)->WorldToScreenPoint(world);
    auto& input = scene.System<engine::Input>();
    input.QueueTouchDown(7, screen);
    // Press and release are queued for different frames, so the press is handled before the
    // release arrives. A whole tap therefore costs three frames of game time, which the tolerances
    // on mana and cooldowns below have to absorb.
    Step();
    input.QueueTouchUp(7, screen);
    Step(2);
  }

  fs::path folder;
  // The mixer and the asset database are declared before the scene, so they are destroyed after it
  // and outlive the objects that were loaded with them.
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  // Both pointers are looked up by SetUp and belong to objects of the scene, so they are of no use
  // once TearDown has cleared it.
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Mana* mana = nullptr;
};

}  // namespace

TEST_F(AbilityContentTest, EveryStrategyKindIsRegisteredForContent) {
  // These are looked up as data assets, all under the prefix "Kestrow.Ability.". The second list
  // holds components, which come from several namespaces and so carry their full names.
  for (const char* name :
       {"Ability", "DelayedClickTargeting", "SpawnTargeting", "LocationTargeting", "FullMapTargeting", "SelfTargeting",
        "ProjectileLauncherTargeting", "NoTargeting", "ContinuousTargeting", "AliveFilter", "TagFilter",
        "PositionFilter", "NearestFilter", "SelectingRandomObjectFilter", "TargetedPointInRandomObjectFilter",
        "SelectAreaInTarget", "HealthEffect", "ContinuousHealthEffect", "ContinuousDamageAreaEffect", "PoisonEffect",
        "DurabilityEffect", "TargetedPointInTargetEffect", "CyanColorEffect", "ColorEffect", "CameraShakeEffect",
        "SoundEffect", "DelayCompositeEffect", "SpeedEffect", "ForceEffect", "WindEffect", "SpawnWindPrefab",
        "MovingTargetPointEffect", "WaterBladeEffect", "HitRateEffect"}) {
    EXPECT_NE(engine::TypeRegistry::Get().FindDataAsset(std::string("Kestrow.Ability.") + name), nullptr) << name;
  }
  for (const char* name : {"Kestrow.Ability.CurrentAbility", "Kestrow.Ability.AbilityControl", "Kestrow.Combat.CooldownStore",
                           "Kestrow.Mana", "Kestrow.Ability.CameraShake", "Kestrow.Control.HitSoundEffect",
                           "Kestrow.Control.MainPlayerController", "Kestrow.Sound.RemoveWhenSilent"})
    EXPECT_NE(engine::TypeRegistry::Get().FindComponent(name), nullptr) << name;
}

TEST_F(AbilityContentTest, TheStartersAimWithAMarkerAndTheTowerFiresByItself) {
  // Only the assets are inspected here; no battle is started.
  for (const char* id : {"abilities/flame-ent", "abilities/knight-ent", "abilities/bomber-ent"}) {
    ab::Ability* ability = AbilityAsset(id);
    ASSERT_NE(ability, nullptr) << id;
    EXPECT_TRUE(ability->isManuel) << id;
    // The cast gives null for any other targeting strategy, so this also checks the kind of aiming
    // and not just that there is one.
    auto* aim = dynamic_cast<ab::DelayedClickTargeting*>(ability->targetingStrategy);
    ASSERT_NE(aim, nullptr) << id << " is aimed by touch";
    EXPECT_TRUE(aim->targetingPrefab) << id << " shows a marker";
    EXPECT_FALSE(ability->effectStrategies.empty()) << id;
  }
  ab::Ability* tower = AbilityAsset("abilities/tower-shockwave");
  ASSERT_NE(tower, nullptr);
  EXPECT_FALSE(tower->isManuel);
  EXPECT_TRUE(tower->isTargetRequired);
}

TEST_F(AbilityContentTest, EachStarterIsTouchedAimedPaidAndHurtsWhatItAimedAt) {
  struct Case {
    const char* starter;
    const char* ability;
    float manaCost, cooldown;
  };
  // The expected prices are written out here rather than read from the game, so a change to an
  // authored cost or cooldown has to be made here too.
  for (Case c : {Case{"FlameEnt", "abilities/flame-ent", 20, 10}, Case{"KnightEnt", "abilities/knight-ent", 30, 14},
                 Case{"BomberEnt", "abilities/bomber-ent", 25, 12}}) {
    SCOPED_TRACE(c.starter);
    GameObject& ent = Starter(c.starter);
    ab::Ability* ability = AbilityAsset(c.ability);
    Step(30);
    controller->StartGame();
    auto* store = ent.GetComponent<Kestrow::Combat::CooldownStore>();
    ASSERT_NE(store, nullptr);
    // A manual ability is not pre-charged: it is ready the moment the battle starts.
    EXPECT_FLOAT_EQ(store->GetTimeRemaining(ability), 0);
    GameObject* enemy = nullptr;
    for (int i = 0; i < 60 * 20 && !(enemy = EnemyOnField()); ++i) Step();
    ASSERT_NE(enemy, nullptr) << "no enemy came";
    // The enemy may die and be destroyed during the steps below. The handle then tests false,
    // where the raw pointer would dangle.
    engine::Handle<GameObject> target(enemy);
    double before = HealthOf(*enemy);
    float manaBefore = mana->GetMana();

    Tap(ent.transform().position() + engine::Vec2{0, 0.6f});
    EXPECT_TRUE(controller->IsAbilityMode()) << "touching its slot starts aiming";
    EXPECT_TRUE(scene.Find("Battle Canvas/Cancel Ability Button")) << "the cancel button shows while aiming";
    // The tolerance leaves room for mana that refills during the three frames of the tap.
    EXPECT_NEAR(mana->GetMana(), manaBefore, 0.5) << "nothing is paid while aiming";

    Tap(enemy->transform().position());
    EXPECT_FALSE(controller->IsAbilityMode());
    EXPECT_FALSE(scene.Find("Battle Canvas/Cancel Ability Button"));
    // The cooldown starts within Tap, which still plays a frame or two afterwards, so about 0.03 s
    // may already be gone: near 9.97 s for the flame ent's 10.
    EXPECT_NEAR(store->GetTimeRemaining(ability), c.cooldown, 0.1);
    float paid = mana->GetMana();
    EXPECT_NEAR(paid, manaBefore - c.manaCost, 0.5) << "paid from the shared pool";
    StepSeconds(0.6);
    // A dead enemy counts as hurt. The order matters: health is read only when the handle still
    // points at something.
    EXPECT_TRUE(!target || HealthOf(*target) < before - 1) << "the aimed enemy was hurt";
    StepSeconds(3);
    EXPECT_GT(mana->GetMana(), paid + 10) << "the pool refills in battle";

    // Back to the menu for the next starter: cooldowns and mana refilled.
    controller->LoadMenu(false, true);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(store->GetTimeRemaining(ability), 0);
    EXPECT_FLOAT_EQ(mana->GetMana(), mana->GetMaxMana());
  }
}

TEST_F(AbilityContentTest, TheBomberShakesTheCameraAndItsBlastSoundsAndGoes) {
  GameObject& ent = Starter("BomberEnt");
  GameObject* enemy = StartBattleUntilAnEnemyComes();
  ASSERT_NE(enemy, nullptr) << "no enemy came";
  GameObject& camera = *scene.FindWithTag("MainCamera");
  const engine::Vec2 home = camera.transform().position();
  // Counts sources by clip name; each comparison adds 0 or 1. It is called again after every
  // stage, so it sees the sources that exist at that moment.
  auto blasts = [this] {
    int n = 0;
    for (auto* source : scene.FindObjectsOfType<engine::AudioSource>()) n += source->clip == "explosion.ogg";
    return n;
  };
  int before = blasts();

  Tap(ent.transform().position() + engine::Vec2{0, 0.6f});
  Tap(enemy->transform().position());
  // Late enough for the blast to have begun and early enough to catch the camera still off its
  // place.
  StepSeconds(0.45);  // the bombs land 0.3 s after the use
  EXPECT_NE(camera.transform().position(), home) << "the camera shakes";
  EXPECT_GT(blasts(), before) << "the blast sounds";
  StepSeconds(1);
  // Compared without tolerance, so the shake has to put back the exact position; offsets that
  // merely cancel out could leave a rounding error and fail here.
  EXPECT_EQ(camera.transform().position(), home) << "and comes back exactly";
  // One-shots are ended by hand, then three frames let the blast objects see the silence and go.
  mixer.FinishOneShots();
  Step(3);
  EXPECT_EQ(blasts(), 0) << "a finished blast removes itself";
}

TEST_F(AbilityContentTest, TheKnightsSweepKnocksTheEnemiesInItsLaneBack) {
  GameObject& knight = Starter("KnightEnt");
  GameObject* enemy = StartBattleUntilAnEnemyComes();
  ASSERT_NE(enemy, nullptr) << "no enemy came";
  engine::Handle<GameObject> target(enemy);
  Tap(knight.transform().position() + engine::Vec2{0, 0.6f});
  Tap(enemy->transform().position());
  // Enemies walk towards lower x, where the tower stands, so a larger x later can only mean a
  // push. An enemy struck at x = 5 must be beyond 5.1 a quarter second later.
  const float struckAt = target->transform().position().x;
  StepSeconds(0.25);
  // Fatal on purpose: the next line reads through the handle.
  ASSERT_TRUE(target) << "still standing a quarter second after the sweep began";
  EXPECT_GT(target->transform().position().x, struckAt + 0.1f) << "pushed away from the tower, not walking at it";
}

TEST_F(AbilityContentTest, TheKKeyUsesAStartersAbilityAndTheCancelButtonCancelsItUnpaid) {
  GameObject& ent = Starter("FlameEnt");
  ab::Ability* ability = AbilityAsset("abilities/flame-ent");
  Step(30);
  controller->StartGame();
  Step(10);
  float manaBefore = mana->GetMana();
  auto& input = scene.System<engine::Input>();
  // The key names no character. The mana check at the end covers whichever starter took the press,
  // while the cooldown check looks at the flame ent alone.
  input.QueueKey(engine::Key::K, true);
  Step();
  input.QueueKey(engine::Key::K, false);
  ASSERT_TRUE(controller->IsAbilityMode());

  GameObject* cancel = scene.Find("Battle Canvas/Cancel Ability Button");
  ASSERT_NE(cancel, nullptr);
  // The button is laid out in screen space, so its centre is used as it is; Tap would treat the
  // point as a world position and convert it.
  engine::Vec2 onButton = cancel->GetComponent<engine::RectTransform>()->ScreenRect().center();
  input.QueueTouchDown(3, onButton);
  Step();
  input.QueueTouchUp(3, onButton);
  Step(2);
  EXPECT_FALSE(controller->IsAbilityMode());
  EXPECT_FLOAT_EQ(ent.GetComponent<Kestrow::Combat::CooldownStore>()->GetTimeRemaining(ability), 0);
  // At least, not equal: the pool may have refilled while the aim was open.
  EXPECT_GE(mana->GetMana(), manaBefore) << "a cancelled aim costs nothing";
  EXPECT_EQ(scene.FindWithTag("AbilityObject"), nullptr) << "the marker went with the aim";
}

TEST_F(AbilityContentTest, TheTowerShockwaveFiresByItselfAtTheNearestLivingEnemy) {
  GameObject& tower = *scene.FindWithTag("Tower");
  ab::Ability* shockwave = AbilityAsset("abilities/tower-shockwave");
  auto* store = tower.GetComponent<Kestrow::Combat::CooldownStore>();
  ASSERT_NE(store, nullptr);
  // With the ents inactive, nothing but the tower should spend mana or hurt the goblin placed
  // later.
  for (GameObject* ent : scene.FindGameObjectsWithTag("Ent")) ent->SetActive(false);
  Step(30);
  controller->StartGame();
  EXPECT_NEAR(store->GetTimeRemaining(shockwave), 20, 0.01) << "pre-charged when the battle starts";
  // Leaves about 0.5 s of the 20 s, so the goblin below is in place before the shockwave is ready.
  // Mana still at its maximum then shows that nothing was fired in the meantime.
  StepSeconds(19.5);
  EXPECT_FLOAT_EQ(mana->GetMana(), mana->GetMaxMana());

  // A goblin right in front of the tower: the nearest enemy when the cooldown ends.
  GameObject& goblin = scene.Instantiate(*db.FindTemplate("enemies/goblin"), {-4, -3.4f});
  Step();
  auto* health = goblin.GetComponent<Kestrow::Stats::Health>();
  double full = health->GetInitialHealth();
  ASSERT_GT(full, 0);
  // The remaining time is near 0.5 s here and jumps back to 20 s when the shockwave is used, so a
  // value of 19 or more marks the shot. The limit of 120 frames is 2 s, well over what is left.
  int frames = 0;
  while (store->GetTimeRemaining(shockwave) < 19 && frames++ < 120) Step();
  ASSERT_LT(frames, 120) << "the shockwave never fired";
  EXPECT_NEAR(mana->GetMana(), mana->GetMaxMana() - 10, 0.1) << "fired once, for 10 mana";
  // The goblin is read in the very frame of the shot, before anything else can change its health.
  // The margin only allows for floating-point error.
  EXPECT_NEAR(health->GetHealthPoints(), full * 0.9, full * 1e-6) << "10 % of its full health at tower level 1";
  StepSeconds(0.3);
  EXPECT_TRUE(health->colorEffectApplied) << "the shocked goblin flashes cyan";
  StepSeconds(0.6);
  EXPECT_FALSE(health->colorEffectApplied) << "and looks itself again";
}

TEST_F(AbilityContentTest, WithoutEnoughManaTheNoticeShowsAndTheManaNumberStays) {
  // Called for its side effects: it checks that the knight stands in a slot and turns the
  // launchers off.
  Starter("KnightEnt");
  Step(30);
  controller->StartGame();
  Step(10);
  // Leaves exactly 5 mana, below the cheapest starter's cost of 20, so the key press must be
  // refused whichever starter takes it.
  mana->UseMana(mana->GetMana() - 5);
  auto& input = scene.System<engine::Input>();
  input.QueueKey(engine::Key::K, true);
  Step();
  input.QueueKey(engine::Key::K, false);
  EXPECT_FALSE(controller->IsAbilityMode()) << "refused before aiming";
  EXPECT_NE(scene.Find("Battle Canvas/Mana/Not Enough Mana"), nullptr);
  EXPECT_NE(scene.Find("Battle Canvas/Mana/Mana Text"), nullptr);
  StepSeconds(2);
  EXPECT_EQ(scene.Find("Battle Canvas/Mana/Not Enough Mana"), nullptr) << "the notice goes by itself";
  EXPECT_NE(scene.Find("Battle Canvas/Mana/Mana Text"), nullptr) << "the live number never goes";
}

TEST_F(AbilityContentTest, TheDarkMushroomSowsASporePatchUnderTheNearestEnemyByItself) {
  for (GameObject* ent : scene.FindGameObjectsWithTag("Ent")) ent->SetActive(false);
  GameObject& mushroom = scene.Instantiate(*db.FindTemplate("fixtures/dark-mushroom"), {-6.5f, -1.2f});
  // Its ordinary shots would hurt the goblin too and blur what the spores do.
  mushroom.GetComponent<Kestrow::Combat::ProjectileLauncher>()->SetEnabled(false);
  auto* store = mushroom.GetComponent<Kestrow::Combat::CooldownStore>();
  ab::Ability* sowing = AbilityAsset("abilities/dark-mushroom");
  ASSERT_NE(sowing, nullptr);
  Step(30);
  controller->StartGame();
  Step();
  // Read from the store rather than written out, so the test follows the authored cooldown. The
  // check that it exceeds 5 s also keeps the wait below, one second short of it, well above zero.
  const float cooldown = store->GetTimeRemaining(sowing);
  ASSERT_GT(cooldown, 5);
  StepSeconds(cooldown - 1);

  // A goblin at the tower, where it stops to strike: the nearest enemy when the patch is sown.
  GameObject& goblin = scene.Instantiate(*db.FindTemplate("enemies/goblin"), {-5.8f, -3.5f});
  Step();
  auto* health = goblin.GetComponent<Kestrow::Stats::Health>();
  const double full = health->GetInitialHealth();
  GameObject* patch = nullptr;
  // Up to 2.5 s for the last second of the cooldown, and the patch is caught in the frame it
  // appears. It is told from other ability objects by its damage component.
  for (int frame = 0; frame < 150 && !patch; ++frame) {
    Step();
    for (GameObject* o : scene.FindGameObjectsWithTag("AbilityObject"))
      if (o->GetComponent<Kestrow::ContinuousDamageEffect>()) patch = o;
  }
  ASSERT_NE(patch, nullptr) << "no spore patch was sown";
  EXPECT_NEAR(patch->transform().position().x, goblin.transform().position().x, 0.5) << "under the goblin";
  engine::Handle<GameObject> sown = patch;
  // Guards the timing below: with less than 50 health the second sting kills. From 40, for
  // example, the first leaves 15. The 0.6 s that follow have room for three stings.
  ASSERT_LT(full, 50) << "a fresh goblin: two stings of 25";
  StepSeconds(0.6);
  EXPECT_TRUE(health->IsDead()) << "stung 25 every 0.2 s";
  // Together with the 0.6 s above this makes 5.1 s, just past the patch's life.
  StepSeconds(4.5);
  EXPECT_FALSE(sown) << "the patch withers after 5 s";
}

TEST_F(AbilityContentTest, TheToxicMushroomsCloudSettlesWhereAimedAndPoisonsWhomItCaughtInPasses) {
  for (GameObject* ent : scene.FindGameObjectsWithTag("Ent")) ent->SetActive(false);
  GameObject& mushroom = scene.Instantiate(*db.FindTemplate("fixtures/toxic-mushroom"), {-6.5f, -1.2f});
  mushroom.GetComponent<Kestrow::Combat::ProjectileLauncher>()->SetEnabled(false);
  ab::Ability* cloudAbility = AbilityAsset("abilities/toxic-mushroom");
  ASSERT_NE(cloudAbility, nullptr);
  Step(30);
  controller->StartGame();
  Step();
  // A bigamachi (600 health) stands where the cloud lands; a second one far off is spared.
  GameObject& caught = scene.Instantiate(*db.FindTemplate("enemies/bigamachi"), {0, -3.5f});
  // Nine units away from the aimed one, to show that the cloud reaches only its surroundings.
  GameObject& spared = scene.Instantiate(*db.FindTemplate("enemies/bigamachi"), {9, -3.5f});
  Step();
  auto* caughtHealth = caught.GetComponent<Kestrow::Stats::Health>();
  const double full = caughtHealth->GetHealthPoints();
  const double sparedFull = spared.GetComponent<Kestrow::Stats::Health>()->GetHealthPoints();

  // Done only now, after every character has been created, and for all launchers in the scene, so
  // that the health lost can be counted exactly.
  for (auto* launcher : scene.FindObjectsOfType<Kestrow::Combat::ProjectileLauncher>()) launcher->SetEnabled(false);
  // The mushroom was put straight into the scene and stands in no slot that could be touched, so
  // the use is started by a direct call. Only the aiming goes through a touch.
  cloudAbility->UseAbility(mushroom);
  EXPECT_TRUE(controller->IsAbilityMode()) << "the cloud is aimed by touch";
  Step();
  Tap(caught.transform().position());
  EXPECT_FALSE(controller->IsAbilityMode()) << "aimed";
  EXPECT_GT(mushroom.GetComponent<Kestrow::Combat::CooldownStore>()->GetTimeRemaining(cloudAbility), 5) << "used";
  GameObject* cloud = nullptr;
  for (GameObject* o : scene.FindGameObjectsWithTag("AbilityObject"))
    if (o->GetComponent<Kestrow::PosionAreaEffect>()) cloud = o;
  ASSERT_NE(cloud, nullptr) << "no cloud settled";
  EXPECT_NEAR(cloud->transform().position().x, caught.transform().position().x, 0.5);
  EXPECT_FLOAT_EQ(cloud->transform().position().y, -3.55f) << "on the ground line";
  engine::Handle<GameObject> settled = cloud;

  StepSeconds(4);
  EXPECT_FALSE(settled) << "gone after its five passes";
  // Five passes of 30 with no instigator, so no critical hits; the first pass may come before
  // the cloud has seen it, and none comes after the fifth.
  const double lost = full - caughtHealth->GetHealthPoints();
  // That is 5 x 30 = 150 or, with the first pass missed, 4 x 30 = 120. Anything else, such as a
  // critical hit or a sixth pass, fails.
  EXPECT_TRUE(std::abs(lost - 150) < 1e-6 || std::abs(lost - 120) < 1e-6) << lost;
  EXPECT_DOUBLE_EQ(spared.GetComponent<Kestrow::Stats::Health>()->GetHealthPoints(), sparedFull);
}

namespace {

// The objects on the field drawn with `sprite`, counted over every active object.
int Drawn(const engine::Scene& scene, const std::string& sprite) {
  int n = 0;
  for (auto* renderer : scene.FindObjectsOfType<engine::SpriteRenderer>()) n += renderer->sprite == sprite;
  return n;
}

}  // namespace

TEST_F(AbilityContentTest, TheStartersShowWhatTheirAbilitiesDoWhereTheyLand) {
  struct Case {
    const char* starter;
    const char* sprite;  // what shows after `at` seconds
    double at;
    bool onTheEnemy;  // carried by the aimed enemy
  };
  // The flame ent appears twice because each row checks one sprite in a battle of its own.
  for (Case c : {Case{"FlameEnt", "effects/fire_circle.svg", 0.2, false},
                 Case{"FlameEnt", "effects/spawn/burning_flames.svg", 0.2, true},
                 Case{"KnightEnt", "effects/spawn/blade_sweep_3.svg", 0.6, false},
                 Case{"BomberEnt", "projectiles/bomb.svg", 0.1, false},
                 Case{"BomberEnt", "effects/explosion.svg", 0.7, false}}) {
    SCOPED_TRACE(std::string(c.starter) + " " + c.sprite);
    GameObject& ent = Starter(c.starter);
    GameObject* enemy = StartBattleUntilAnEnemyComes();
    ASSERT_NE(enemy, nullptr) << "no enemy came";
    engine::Handle<GameObject> target(enemy);
    Tap(ent.transform().position() + engine::Vec2{0, 0.6f});
    Tap(enemy->transform().position());
    // Counted from the end of the second tap, so the ability is already a frame or two older than
    // `at`.
    StepSeconds(c.at);
    EXPECT_GT(Drawn(scene, c.sprite), 0);
    // An enemy that has died by now took its visual with it, so this check is skipped for it.
    if (c.onTheEnemy && target) {
      int onIt = 0;
      for (auto* r : target->GetComponentsInChildren<engine::SpriteRenderer>()) onIt += r->sprite == c.sprite;
      EXPECT_EQ(onIt, 1) << "one visual, riding on the enemy";
    }
    controller->LoadMenu(false, true);
    StepSeconds(3);
    EXPECT_EQ(Drawn(scene, c.sprite), 0) << "nothing is left on the field after the battle";
  }
}

TEST_F(AbilityContentTest, EachSpawningCharacterDropsItsObjectsAndHurtsTheEnemiesThere) {
  struct Case {
    const char* character;  // its class
    const char* template_;
    bool aimed;             // aimed by touch, else fired at once from the slot
    const char* falling;    // sprite of what comes down
    const char* onTheUser;  // sprite of the user's own visual; empty: none
  };
  // Each character in turn takes the flame ent's slot.
  Kestrow::Core::CharacterButtonControl* flameSlot = nullptr;
  // The slot is looked up once, by its present user, and kept: after the first purchase the flame
  // ent no longer stands there to find it by.
  for (auto* slot : scene.FindObjectsOfType<Kestrow::Core::CharacterButtonControl>())
    if (GameObject* user = slot->GetCurrentUser();
        user && user->GetComponent<Kestrow::Stats::BaseStats>()->GetCharacterClass() == Kestrow::Stats::CharacterClass::FlameEnt)
      flameSlot = slot;
  ASSERT_NE(flameSlot, nullptr);
  auto& slot = *flameSlot;
  for (Case c : {Case{"DragonmancerEnt", "ents/dragonmancer-ent", true, "effects/spawn/meteor.svg", "effects/spawn/dragon_sigil.svg"},
                 Case{"ArcherEnt", "ents/archer-ent", false, "effects/spawn/arrow_rain.svg", ""},
                 Case{"DefaultEnt", "ents/boulder-ent", true, "effects/spawn/boulder.svg", ""},
                 Case{"NecroMushroom", "fixtures/necro-mushroom", true, "effects/spawn/fire_drop.svg", "effects/spawn/sun_disc.svg"}}) {
    SCOPED_TRACE(c.character);
    slot.BuyCharacter(*db.FindTemplate(c.template_));
    Step();
    // Finds the newcomer by class, which may differ from its template: the boulder ent carries the
    // class DefaultEnt. It also turns off the launcher the new character brought along.
    GameObject& ent = Starter(c.character);
    GameObject* enemy = StartBattleUntilAnEnemyComes();
    ASSERT_NE(enemy, nullptr) << "no enemy came";
    StepSeconds(1.5);  // a little further in, where the arrows fall
    engine::Handle<GameObject> target(enemy);
    double before = HealthOf(*enemy);
    Tap(ent.transform().position() + engine::Vec2{0, 0.6f});
    // For a character that does not aim, the first tap has already fired. Either way no aim may be
    // open afterwards.
    if (c.aimed) Tap(enemy->transform().position());
    EXPECT_FALSE(controller->IsAbilityMode());
    // These three are gathered over 240 frames, because falling objects and visuals come and go
    // and a single look at the end could miss them.
    int mostFalling = 0;
    bool userVisual = false, shaftHidden = false;
    for (int frame = 0; frame < 60 * 4; ++frame) {
      Step();
      mostFalling = std::max(mostFalling, Drawn(scene, c.falling));
      // Only direct children of the user are searched, so a visual placed elsewhere in the scene
      // does not count as the user's own.
      for (GameObject* child : ent.transform().children())
        if (auto* r = child->GetComponent<engine::SpriteRenderer>(); r && r->sprite == c.onTheUser) userVisual = true;
      // The flag stays set once any hider has switched its object off, even if that hider is gone
      // a frame later.
      for (auto* hider : scene.FindObjectsOfType<Kestrow::Control::ObjectHider>())
        shaftHidden |= hider->objectToHide && !hider->objectToHide->activeSelf();
    }
    EXPECT_GT(mostFalling, 0) << "something fell";
    // Reading the first character tells whether the row names a visual; a row without one expects
    // that none was seen.
    EXPECT_EQ(userVisual, *c.onTheUser != 0);
    if (std::string(c.character) == "ArcherEnt") EXPECT_TRUE(shaftHidden) << "stuck arrows hide their shafts";
    EXPECT_TRUE(!target || HealthOf(*target) < before - 1) << "the enemies there were hurt";
    controller->LoadMenu(false, true);
    StepSeconds(3);
    EXPECT_EQ(Drawn(scene, c.falling), 0);
  }
}
