/*
 * Runs the effects that change what a player sees and hears (sprite tints, camera shake, sounds,
 * delayed starts) in a small simulated world and checks the result at chosen moments. A test
 * usually places its objects, calls Begin, fills in the targets of the use, calls StartEffect and
 * then steps time forward. The step lengths add up, so their sums must land between the events a
 * test wants to tell apart. Done() feeds the counter finished, which shows whether and how often
 * an effect reports back. Where cases share one world, counts are taken before the case starts,
 * because that counter and the scene carry over.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Ability/CameraShake.h"
#include "game/Ability/CameraShakeEffect.h"
#include "game/Ability/ColorEffect.h"
#include "game/Ability/CyanColorEffect.h"
#include "game/Ability/DelayCompositeEffect.h"
#include "game/Ability/SoundEffect.h"
#include "game/Control/EnemyController.h"
#include "game/Utils/AreaQueries.h"
#include "game/ability/AbilityWorld.h"

namespace {

using abilitytest::AbilityWorld;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ab = Kestrow::Ability;
using ColorType = ab::CyanColorEffect::ColorType;

// White doubles as the untinted state: a sprite that reads kWhite was either never painted or has
// been restored.
constexpr Color kWhite{1, 1, 1, 1}, kCyan{0, 1, 1, 1}, kGreen{0, 1, 0, 1};

// A caster whose effect time is 2 s (3 s with Caster(1)) and enemies with a body sprite on a
// child, as the enemy templates have.
struct Presentation : abilitytest::CasterUse {
  // The enemy gets a sprite of its own as well as one on the child, so a test can tell an effect
  // that paints the whole hierarchy from one that stops at the root. The EnemyController is what
  // sets it apart from the object in the instant tint test that must stay white.
  GameObject& Enemy(const std::string& name, Vec2 at) {
    GameObject& e = w.Enemy(name, at);
    e.AddComponent<Kestrow::Control::EnemyController>();
    e.AddComponent<engine::SpriteRenderer>();
    GameObject& body = w.scene.CreateObject(name + " body", &e);
    body.AddComponent<engine::SpriteRenderer>();
    return e;
  }
  // Relies on the body being the first child, which holds because Enemy() creates it before a test
  // can hang anything else on the enemy. It would fail on an enemy without children.
  static Color BodyColor(GameObject& e) { return e.transform().children()[0]->GetComponent<engine::SpriteRenderer>()->color; }
  // Reads the flag kept on the enemy's health, which has to rise and fall together with the
  // visible colour.
  bool Tinted(GameObject& e) { return w.HealthOf(e).colorEffectApplied; }
};

}  // namespace

TEST(CyanColorEffectColours, EachTypeHasItsColourAndUnknownValuesAreGreen) {
  struct Case {
    int value;
    Color color;
  };
  // Values 0 to 3 are cyan, red, blue and black, and 4 is green. The values 5, -1 and 99 match no
  // case of their own and must fall back to green as well.
  for (Case c : {Case{0, kCyan}, Case{1, {1, 0, 0, 1}}, Case{2, {0, 0, 1, 1}}, Case{3, {0, 0, 0, 1}}, Case{4, kGreen},
                 Case{5, kGreen}, Case{-1, kGreen}, Case{99, kGreen}}) {
    ab::CyanColorEffect effect;
    effect.colorType = ColorType(c.value);
    EXPECT_EQ(effect.SelectColor(), c.color) << "colour type " << c.value;
  }
}

TEST_F(Presentation, AnInstantTintStartsAfterItsDelayAndEndsWithTheEffectTime) {
  auto longer = w.Caster(1);  // 3 s
  // This use belongs to the 3 s caster instead of the fixture's 2 s one, so the end time checked
  // below shows that the effect asks the user of the ability for its duration.
  auto use = w.Data(*longer.object);
  GameObject& enemy = Enemy("enemy", {0, 0});
  GameObject& friendObject = w.scene.CreateObject("not an enemy");
  friendObject.AddComponent<engine::SpriteRenderer>();
  w.Begin();
  use->targets = AbilityWorld::List({&enemy, &friendObject});
  ab::CyanColorEffect effect;
  effect.useShader = true;
  effect.StartEffect(use, Done());
  w.StepSeconds(0.12);
  EXPECT_EQ(BodyColor(enemy), kWhite) << "not before 0.16 s";
  w.StepSeconds(0.1);
  EXPECT_EQ(BodyColor(enemy), kCyan) << "children are tinted";
  EXPECT_EQ(enemy.GetComponent<engine::SpriteRenderer>()->material, engine::SpriteMaterial::Silhouette);
  EXPECT_TRUE(Tinted(enemy));
  EXPECT_EQ(friendObject.GetComponent<engine::SpriteRenderer>()->color, kWhite) << "only enemies";
  // The steps add up to 0.12 + 0.1 + 2.85 = 3.07 s. That is past 3 s but short of 0.16 + 3, so a
  // tint still showing here proves that the effect time is counted from the end of the delay and
  // not from the cast.
  w.StepSeconds(2.85);  // 3.07 s
  EXPECT_EQ(BodyColor(enemy), kCyan);
  EXPECT_EQ(finished, 0);
  w.StepSeconds(0.15);  // 3.22 s
  EXPECT_EQ(BodyColor(enemy), kWhite) << "restored at about 3.15 s";
  EXPECT_EQ(enemy.GetComponent<engine::SpriteRenderer>()->material, engine::SpriteMaterial::Default);
  EXPECT_FALSE(Tinted(enemy));
  EXPECT_EQ(finished, 1);
}

TEST_F(Presentation, TwoUsersOfOneTintAssetKeepTheirOwnEffectTimes) {
  auto longer = w.Caster(1);  // 3 s, the other caster 2 s
  GameObject& shortOne = Enemy("short", {0, 0});
  GameObject& longOne = Enemy("long", {5, 0});
  w.Begin();
  // One effect object serves both uses, as an asset shared by several casters would. Anything that
  // belongs to a single use, such as its targets or end time, must therefore not be stored in the
  // effect itself.
  ab::CyanColorEffect shared;
  data->targets = ab::TargetSequence::Of(shortOne);
  auto other = w.Data(*longer.object);
  other->targets = ab::TargetSequence::Of(longOne);
  // The longer use starts first on purpose: if the second start overwrote a shared duration, the
  // long tint would end with the short one.
  shared.StartEffect(other, Done());
  shared.StartEffect(data, Done());
  // 2.5 s lies between the two ends, about 2.16 s for the short use and about 3.16 s for the long
  // one. The next step reaches 3.5 s, past both.
  w.StepSeconds(2.5);
  EXPECT_EQ(BodyColor(shortOne), kWhite);
  EXPECT_EQ(BodyColor(longOne), kCyan) << "the second use did not cut the first one short";
  w.StepSeconds(1);
  EXPECT_EQ(BodyColor(longOne), kWhite);
  EXPECT_EQ(finished, 2);
}

TEST_F(Presentation, AContinuousTintCatchesLateEnemiesAndRestoresOnlyWhenTheAreaIsOccupied) {
  struct Case {
    const char* name;
    bool persistent;
    bool areaEmptyAtEnd;
    Color atEnd;
  };
  // The middle case records a limit of the restore step: it walks the area as it is at the end, so
  // enemies that have left by then keep the tint.
  for (Case c : {Case{"restored at the end", false, false, kWhite},
                 Case{"an empty area restores nothing", false, true, kCyan},
                 Case{"persistent", true, false, kCyan}}) {
    AbilityWorld field;
    auto user = field.Caster();  // 2 s: 20 ticks
    // These enemies carry their sprite on the root and have no body child, so colours are read
    // from the object itself here and not through BodyColor.
    auto makeEnemy = [&field](const char* name, Vec2 at) -> GameObject& {
      GameObject& e = field.Enemy(name, at);
      e.AddComponent<Kestrow::Control::EnemyController>();
      e.AddComponent<engine::SpriteRenderer>();
      return e;
    };
    GameObject& early = makeEnemy("early", {0, 0});
    GameObject& late = makeEnemy("late", {6, 0});
    field.Begin();
    auto use = field.Data(*user.object);
    // The targets are a query and not a fixed list. It has to be run again at each tick, or the
    // enemy that walks in after one second would never be found.
    use->targets = ab::TargetSequence::FromQuery(Kestrow::Utils::GetGameObjectsInRadiusFromFeet(field.scene, {0, 0}, 1, "Enemy"));
    ab::CyanColorEffect effect;
    effect.isContinuous = true;
    effect.isPersistent = c.persistent;
    int calls = 0;
    effect.StartEffect(use, [&calls] { ++calls; });
    auto color = [](GameObject& e) { return e.GetComponent<engine::SpriteRenderer>()->color; };
    EXPECT_EQ(color(early), kCyan) << c.name << ": the first tick runs at once";
    field.StepSeconds(1);
    // The second enemy moves from x = 6 to x = 0.5, inside the radius of 1. The 0.3 s that follow
    // leave room for several ticks of 0.1 s.
    late.transform().SetPosition({0.5f, 0});
    field.StepSeconds(0.3);
    EXPECT_EQ(color(late), kCyan) << c.name << ": an enemy walking in is tinted";
    if (c.areaEmptyAtEnd) {
      early.transform().SetPosition({20, 0});
      late.transform().SetPosition({20, 0});
    }
    // Brings the total to 2.5 s, past the 2 s effect time, so what shows now is the state the
    // effect leaves behind.
    field.StepSeconds(1.2);
    EXPECT_EQ(color(early), c.atEnd) << c.name;
    EXPECT_EQ(color(late), c.atEnd) << c.name;
    EXPECT_EQ(calls, 0) << c.name << ": a continuous tint never reports back";
  }
}

// An area tint repaints what it tints at every tick: a sprite another effect painted over (a
// hit flash that ended in white) takes the tint again, and so does one that arrived on the
// enemy since (a burning flame hung on it), while one taken off it is left alone.
TEST_F(Presentation, AContinuousAreaTintRepaintsWhatChangedOnItsEnemies) {
  const Color kRed{1, 0, 0, 1};
  GameObject& enemy = Enemy("enemy", {0, 0});
  // Created after Enemy() has added the body, so the body stays the first child and BodyColor
  // still reads the right sprite.
  GameObject& off = w.scene.CreateObject("taken off", &enemy);
  auto& offSprite = off.AddComponent<engine::SpriteRenderer>();
  w.Begin();
  data->targets = ab::TargetSequence::Of(enemy);
  ab::CyanColorEffect effect;
  effect.colorType = ColorType::Red;
  effect.isContinuous = true;
  effect.isAreaEffect = true;
  effect.StartEffect(data, Done());
  ASSERT_EQ(BodyColor(enemy), kRed);
  // Three changes are made between two ticks: a tinted sprite is painted over, a new one arrives
  // and an old one leaves. An effect that remembered the sprites of its first tick would get the
  // last two wrong.
  enemy.transform().children()[0]->GetComponent<engine::SpriteRenderer>()->color = kWhite;
  GameObject& flames = w.scene.CreateObject("flames", &enemy);
  auto& flameSprite = flames.AddComponent<engine::SpriteRenderer>();
  off.SetParent(nullptr);
  // The first tick had tinted this sprite too, so it is set to white by hand after leaving. If it
  // is still white later, the effect no longer touches it.
  offSprite.color = kWhite;
  w.StepSeconds(0.12);
  EXPECT_EQ(BodyColor(enemy), kRed) << "painted over: tinted again";
  EXPECT_EQ(flameSprite.color, kRed) << "arrived since the last tick";
  EXPECT_EQ(offSprite.color, kWhite) << "no longer on the enemy";
  EXPECT_TRUE(Tinted(enemy));
}

TEST_F(Presentation, AGreenFlashPassesOverTargetsThatDiedOrHaveNoSprite) {
  GameObject& survivor = Enemy("survivor", {0, 0});
  GameObject& doomed = Enemy("doomed", {1, 0});
  // Made through the world's own Enemy and not the fixture's, so it has no SpriteRenderer and the
  // effect must cope with finding none.
  GameObject& bare = w.Enemy("no sprite", {2, 0});
  w.Begin();
  data->targets = AbilityWorld::List({&survivor, &doomed, &bare});
  ab::ColorEffect effect;
  effect.colorDuration = 1;
  effect.StartEffect(data, Done());
  auto own = [](GameObject& e) { return e.GetComponent<engine::SpriteRenderer>()->color; };
  w.StepSeconds(0.1);
  // The target goes away while the use is running, so the effect must not touch its sprite when it
  // later paints or restores.
  w.scene.Destroy(doomed);
  w.StepSeconds(0.1);
  EXPECT_EQ(own(survivor), kGreen);
  EXPECT_EQ(BodyColor(survivor), kWhite) << "only its own sprite";
  // Reaches 1.2 s, which leaves 0.2 s beyond the colour duration of 1 s for the flash to get
  // started.
  w.StepSeconds(1);
  EXPECT_EQ(own(survivor), kWhite);
  EXPECT_EQ(finished, 1);
}

TEST_F(Presentation, EveryShakeEndsExactlyWhereTheCameraStarted) {
  struct Case {
    const char* name;
    bool startInAwake;
    std::vector<float> extraShakes;  // durations started at once with Play(d, 0.5, 1)
  };
  for (const Case& c : {Case{"the shake at start", true, {}}, Case{"one shake", false, {0.4f}},
                        Case{"overlapping shakes", true, {0.3f, 1.5f}}}) {
    AbilityWorld field;
    GameObject& camera = field.Tagged("Main Camera", "MainCamera");
    camera.transform().SetPosition({1.25f, -0.5f});
    auto& shake = camera.AddComponent<ab::CameraShake>();
    shake.startInAwake = c.startInAwake;
    field.Begin();
    // All extra shakes start in the same frame, on top of the one from startInAwake where that is
    // set. They share one camera, so a later shake must not take a displaced position for the
    // resting place.
    for (float d : c.extraShakes) shake.Play(d, 0.5f, 1);
    field.Step();
    Vec2 during = camera.transform().position();
    EXPECT_NE(during, Vec2(1.25f, -0.5f)) << c.name;
    // Holds for the overlapping case too: two shakes of magnitude 0.5 may not add up to an offset
    // of 1. The small margin absorbs float rounding.
    EXPECT_LE((during - Vec2(1.25f, -0.5f)).Length(), 0.5f + 1e-5f) << c.name << ": within the magnitude";
    field.StepSeconds(2);
    // Compared without a tolerance, after 2 s that outlast the longest shake of 1.5 s. Any
    // leftover offset would build up over a game as shakes follow one another.
    EXPECT_EQ(camera.transform().position(), Vec2(1.25f, -0.5f)) << c.name;
    EXPECT_EQ(shake.initialPosition, Vec2(1.25f, -0.5f)) << c.name;
  }
}

TEST_F(Presentation, APausedShakeHoldsTheCameraAndAShakeWithoutFrequencyIsRefused) {
  GameObject& camera = w.Tagged("Main Camera", "MainCamera");
  auto& shake = camera.AddComponent<ab::CameraShake>();
  w.Begin();
  shake.Play(1, 0.5f, 1);
  w.Step();
  w.scene.time().timeScale = 0;
  // One frame passes at time scale 0 before the position is read, so the reference is taken with
  // the pause already in force.
  w.Step();
  Vec2 held = camera.transform().position();
  w.Step(30);
  EXPECT_EQ(camera.transform().position(), held) << "no jitter while paused";
  w.scene.time().timeScale = 1;
  w.StepSeconds(1.2);
  EXPECT_EQ(camera.transform().position(), Vec2(0, 0));

  // Zero and negative frequencies are checked on two paths: Play must leave the camera at rest,
  // and Validate must name exactly one problem, which also means the other default settings raise
  // none.
  for (float frequency : {0.0f, -1.0f}) {
    shake.Play(1, 0.5f, frequency);
    w.Step(5);
    EXPECT_EQ(camera.transform().position(), Vec2(0, 0)) << "frequency " << frequency;
    ab::CameraShakeEffect effect;
    effect.frequency = frequency;
    std::vector<std::string> problems;
    effect.Validate(problems);
    EXPECT_EQ(problems.size(), 1u) << "frequency " << frequency;
  }
}

TEST_F(Presentation, TheShakeEffectShakesTheMainCameraAndIgnoresAMissingOne) {
  w.Begin();
  ab::CameraShakeEffect effect;
  effect.shakeDuration = 0.3f;
  effect.StartEffect(data, Done());  // no camera yet: nothing to shake, nothing breaks
  GameObject& camera = w.Tagged("Main Camera", "MainCamera");
  camera.transform().SetPosition({0, 3});
  camera.AddComponent<ab::CameraShake>();
  w.Step();
  // The same effect object finds a camera that did not exist at its first start, so a failed
  // lookup must not be remembered.
  effect.StartEffect(data, Done());
  w.Step();
  EXPECT_NE(camera.transform().position(), Vec2(0, 3));
  w.StepSeconds(0.5);
  EXPECT_EQ(camera.transform().position(), Vec2(0, 3));
  EXPECT_EQ(finished, 0);
}

TEST_F(Presentation, AbilitySoundsPlayAtTheirVolumeAndRemoveThemselves) {
  struct Case {
    const char* name;
    bool destroyAfterEffect;
    bool clipRunsOut;
    bool gone;  // after 2.5 s (the effect time is 2 s)
  };
  engine::RecordingMixer mixer;
  w.scene.System<engine::AudioSystem>().SetMixer(&mixer);
  GameObject& boom = w.db.CreateTemplate("sounds/boom");
  // The source's own volume of 0.8 and the effect's 0.5 are multiplied, which gives the 0.4
  // expected at the mixer.
  auto& source = boom.AddComponent<engine::AudioSource>();
  source.clip = "boom.ogg";
  source.SetVolume(0.8f);
  w.Begin();
  for (Case c : {Case{"removed when the clip ends", false, true, true},
                 Case{"a long clip is cut at the effect time", true, false, true},
                 Case{"a long clip plays on", false, false, false}}) {
    ab::SoundEffect effect;
    effect.sound = &boom;
    effect.volume = 0.5f;
    effect.destroyAfterEffect = c.destroyAfterEffect;
    // Counted anew for each case, so the check is about the one source this case adds, whatever
    // else is in the scene.
    size_t before = w.scene.FindObjectsOfType<engine::AudioSource>().size();
    effect.StartEffect(data, Done());
    ASSERT_NE(mixer.FindPlaying("boom.ogg"), nullptr) << c.name;
    EXPECT_FLOAT_EQ(mixer.FindPlaying("boom.ogg")->volume, 0.4f) << c.name;
    w.Step();
    if (c.clipRunsOut) mixer.FinishOneShots();
    w.StepSeconds(2.5);
    size_t after = w.scene.FindObjectsOfType<engine::AudioSource>().size();
    EXPECT_EQ(after, c.gone ? before : before + 1) << c.name;
    // Ends the clip that the last case leaves playing, and in general stops one case's sound from
    // being found by the next one's FindPlaying.
    mixer.FinishOneShots();
    w.Step(2);
  }
  EXPECT_EQ(finished, 0);
}

TEST_F(Presentation, DelayedEffectsStartLaterInOrderAndSeeTheUseAsItIsThen) {
  struct Recording : ab::EffectStrategy {
    std::vector<std::string>* log;
    std::string name;
    // Looks at the targets when it is started, so the log shows the use as it stands at that
    // moment and not as it was when the delay began.
    void StartEffect(ab::AbilityDataPtr d, std::function<void()> done) override {
      log->push_back(name + (d->targets.Any() ? " with targets" : " without targets"));
      if (done) done();
    }
  };
  struct Case {
    float delay;
    int quietFrames, framesToStart;
  };
  // Frame counts bracket the start: with a delay of 0.5 s nothing may run in the first 28 frames,
  // and both effects must have run by frame 34. A delay of 0 still waits, but for no more than two
  // frames.
  for (Case c : {Case{0, 0, 2}, Case{0.5f, 28, 6}}) {
    std::vector<std::string> log;
    Recording first, second;
    first.log = second.log = &log;
    first.name = "first";
    second.name = "second";
    GameObject& enemy = Enemy("enemy", {0, 0});
    w.Begin();
    auto use = w.Data(*caster.object);
    ab::DelayCompositeEffect effect;
    effect.delay = c.delay;
    effect.delayedEffects = {&first, &second};
    int before = finished;
    effect.StartEffect(use, Done());
    EXPECT_TRUE(log.empty()) << "never inside the use (delay " << c.delay << ")";
    // Filled in after StartEffect has returned. The log can say "with targets" only if the delayed
    // effects receive this same use and not a copy made at the start.
    use->targets = ab::TargetSequence::Of(enemy);  // a later stage of the use fills the targets
    w.Step(c.quietFrames);
    EXPECT_TRUE(log.empty()) << "delay " << c.delay;
    w.Step(c.framesToStart);
    EXPECT_EQ(log, (std::vector<std::string>{"first with targets", "second with targets"})) << "delay " << c.delay;
    // Two calls for two effects also means that the composite adds no call of its own.
    EXPECT_EQ(finished, before + 2) << "each delayed effect gets the callback";
    w.scene.Destroy(enemy);
    w.Step();
  }
}
