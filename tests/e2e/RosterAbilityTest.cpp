// Each crowd-control character of the roster, as authored, in a real battle: cast once at a
// small crowd of orcs, its ability does what its name says (ice freezes, wind lifts, soil
// pushes, the shaman's drums speed up the shooters, ...). The characters' own shots are held
// back, so whatever changed an enemy is the ability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/DelayedClickTargeting.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Control/EnemyController.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/Health.h"
#include "support/MainScene.h"

namespace {

using engine::GameObject;
using engine::Vec2;
constexpr float kFrame = 1.0f / 60.0f;

// What a cast may do to the crowd (or, for the drums, to the shooters).
enum Effect : unsigned { kHurt = 1, kSlowed = 2, kFrozen = 4, kLifted = 8, kPushed = 16, kFasterShots = 32 };

class RosterAbilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 7));
    engine::Screen().SetSize(1920, 1080);
    scene.System<engine::UiSystem>();
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override { scene.Clear(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  void StepSeconds(double s) { Step(int(s / double(kFrame) + 0.5)); }
  void Tap(Vec2 world) {
    Vec2 screen = engine::Camera::main(scene)->WorldToScreenPoint(world);
    auto& input = scene.System<engine::Input>();
    input.QueueTouchDown(7, screen);
    Step();
    input.QueueTouchUp(7, screen);
    Step(2);
  }
  void HoldFire() {
    for (auto* launcher : scene.FindObjectsOfType<Kestrow::Combat::ProjectileLauncher>()) launcher->SetEnabled(false);
  }
  static float HitRateOf(GameObject& shooter) {
    auto* launcher = shooter.GetComponent<Kestrow::Combat::ProjectileLauncher>();
    return launcher ? launcher->hitRate : 0;
  }

  struct Watched {
    engine::Handle<GameObject> enemy;
    double health;
    float x, y;
  };
  // Four orcs close together around `at`, just arrived: tough enough to outlive one cast.
  std::vector<Watched> Crowd(Vec2 at) {
    // The wave's own enemies step back beyond the field, so that only the crowd can be picked.
    for (GameObject* e : scene.FindGameObjectsWithTag("Enemy")) e->transform().SetPosition({16, -3.5f});
    std::vector<Watched> crowd;
    GameObject* orc = db.FindTemplate("enemies/orc");
    for (Vec2 offset : {Vec2{0, 0}, Vec2{0.4f, 0.05f}, Vec2{-0.4f, -0.05f}, Vec2{0.8f, 0}}) {
      GameObject& g = scene.Instantiate(*orc, at + offset);
      crowd.push_back({engine::Handle<GameObject>(&g), 0, 0, 0});
    }
    Step(3);
    for (Watched& w : crowd) {
      w.health = w.enemy->GetComponent<Kestrow::Stats::Health>()->GetHealthPoints();
      w.x = w.enemy->transform().position().x;
      w.y = w.enemy->transform().position().y;
    }
    return crowd;
  }
  // What happened to any of the crowd since it was watched.
  static unsigned Seen(const std::vector<Watched>& crowd) {
    unsigned seen = 0;
    for (const Watched& w : crowd) {
      if (!w.enemy) {
        seen |= kHurt;  // felled
        continue;
      }
      auto* control = w.enemy->GetComponent<Kestrow::Control::EnemyController>();
      if (w.enemy->GetComponent<Kestrow::Stats::Health>()->GetHealthPoints() < w.health - 0.5) seen |= kHurt;
      if (control->IsSlowRunning() && control->GetCurrentSpeed() < control->GetMaxSpeed()) seen |= kSlowed;
      if (control->IsSlowRunning() && control->GetCurrentSpeed() == 0) seen |= kFrozen;
      if (control->IsWindRunning()) seen |= kLifted;
      if (w.enemy->transform().position().x > w.x + 0.2f) seen |= kPushed;
    }
    return seen;
  }

  testsupport::TempDataFolder data{"kestrow-roster-ability"};
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
};

}  // namespace

TEST_F(RosterAbilityTest, EachCastDoesWhatItsNameSays) {
  struct Case {
    const char* character;  // template id
    unsigned expected;      // every one of these shows after the cast
    double after;           // seconds after the cast to look
  };
  for (Case c : {
           Case{"ents/ice-ent", kFrozen | kHurt, 0.4},           // Deep Freeze
           Case{"ents/snow-ent", kSlowed, 0.5},                  // Blizzard: a slow, no damage
           Case{"ents/water-ent", kSlowed | kHurt, 0.6},         // Tidal Blade
           Case{"ents/wind-ent", kLifted, 0.3},                  // Gale
           Case{"ents/soil-ent", kPushed | kHurt, 0.4},          // Mudslide
           Case{"ents/electric-ent", kSlowed | kHurt, 0.6},      // Ball Lightning
           Case{"ents/soul-ent", kHurt, 0.3},                    // Soul Harvest
           Case{"ents/harpy-ent", kHurt | kPushed, 0.4},         // Talon Dive, by itself
           Case{"ents/wizard-ent", kHurt, 0.3},                  // Arcane Nova, by itself
           Case{"ents/shaman-ent", kFasterShots, 0.3},           // War Drums, by itself
           Case{"fixtures/frost-spire", kFrozen, 0.4},           // Cold Snap, by itself
           Case{"fixtures/fountain", kSlowed | kHurt, 0.6},      // Riptide, by itself
           Case{"fixtures/brazier", kHurt, 0.6},                 // Ember Rain, by itself
       }) {
    SCOPED_TRACE(c.character);
    GameObject* original = db.FindTemplate(c.character);
    ASSERT_NE(original, nullptr);
    Step(30);
    controller->StartGame();
    Step(5);
    // The crowd stands where the aim can reach; it is watched before the caster arrives, as an
    // ability that fires by itself does so at once.
    std::vector<Watched> crowd = Crowd(Vec2{3, -3.5f});
    GameObject& caster = scene.Instantiate(*original, Vec2{-7, -3});
    HoldFire();
    // The drums speed up every shooter on the field; the caster's own launcher is one of them.
    if (c.expected & kFasterShots) caster.GetComponent<Kestrow::Combat::ProjectileLauncher>()->SetEnabled(true);
    const float hitRateBefore = HitRateOf(caster);

    Kestrow::Ability::Ability* ability = caster.GetComponent<Kestrow::Ability::CurrentAbility>()->ability;
    ASSERT_NE(ability, nullptr);
    ability->UseAbility(caster);  // an automatic one may have gone already: then this is refused
    if (dynamic_cast<Kestrow::Ability::DelayedClickTargeting*>(ability->targetingStrategy)) {
      Step(2);
      EXPECT_TRUE(controller->IsAbilityMode()) << "a touch ability waits for its aim";
      Tap(crowd.front().enemy->transform().position());
      EXPECT_FALSE(controller->IsAbilityMode());
    }
    StepSeconds(c.after);

    unsigned seen = Seen(crowd);
    if (HitRateOf(caster) > hitRateBefore * 1.05f) seen |= kFasterShots;
    EXPECT_EQ(seen & c.expected, c.expected) << "saw " << seen << ", expected " << c.expected;

    controller->LoadMenu(false, true);
    scene.Destroy(caster);
    StepSeconds(3);
  }
}
