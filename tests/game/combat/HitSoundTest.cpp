// The hit sound of a projectile: one per hit, at its rate of the sound's volume, and gone
// once it has played.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "game/Control/HitSoundEffect.h"
#include "game/Sound/RemoveWhenSilent.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;

// A still enemy to the right and a shot template whose hits play "thud.ogg" (volume 0.8) on
// a recording mixer.
struct ThudWorld {
  CombatWorld w;
  engine::RecordingMixer mixer;
  EnemyController* target = nullptr;
  GameObject* shot = nullptr;

  ThudWorld() {
    w.scene.System<engine::AudioSystem>().SetMixer(&mixer);
    EnemySetup still;
    still.speed = 0;
    still.health = 1000;
    target = &w.MakeEnemy({6, kGroundY}, still);
    GameObject& thud = w.db.CreateTemplate("sounds/thud");
    auto& source = thud.AddComponent<engine::AudioSource>();
    source.clip = "thud.ogg";
    source.SetVolume(0.8f);
    shot = &w.MakeShotTemplate();
    shot->AddComponent<Kestrow::Control::HitSoundEffect>().hitSound = &thud;
    w.Step();
  }
  void Fire() { w.Fire(*shot, {0, -3}, &target->gameObject()); }
};

TEST(HitSoundEffect, EachHitPlaysItsSoundWhichRemovesItselfWhenDone) {
  ThudWorld t;
  CombatWorld& w = t.w;
  engine::RecordingMixer& mixer = t.mixer;

  t.Fire();
  w.StepSeconds(0.2);
  EXPECT_EQ(mixer.PlayCount("thud.ogg"), 0) << "not before the hit";
  w.StepSeconds(1);
  ASSERT_EQ(mixer.PlayCount("thud.ogg"), 1);
  ASSERT_NE(mixer.FindPlaying("thud.ogg"), nullptr);
  EXPECT_FLOAT_EQ(mixer.FindPlaying("thud.ogg")->volume, 0.8f * 0.45f);
  EXPECT_EQ(w.scene.FindObjectsOfType<engine::AudioSource>().size(), 1u);

  mixer.FinishOneShots();
  w.Step(2);
  EXPECT_TRUE(w.scene.FindObjectsOfType<engine::AudioSource>().empty()) << "no leftover per hit";
}

// Hits a second apart: the second plays the copy the first left silent, at the sound's own
// volume scaled once, not again; a copy left unused for longer than the pool keeps it goes.
TEST(HitSoundEffect, LaterHitsPlayTheSilentCopyAgainAndAnUnusedOneGoes) {
  ThudWorld t;
  CombatWorld& w = t.w;
  engine::RecordingMixer& mixer = t.mixer;
  auto& pool = w.scene.System<Kestrow::Sound::OneShotPool>();
  auto copies = [&] { return w.scene.FindObjectsOfType<engine::AudioSource>(true).size(); };

  t.Fire();
  w.StepSeconds(1.2);
  ASSERT_EQ(mixer.PlayCount("thud.ogg"), 1);
  mixer.FinishOneShots();
  w.Step(2);
  EXPECT_EQ(pool.idle(), 1u);
  EXPECT_TRUE(w.scene.FindObjectsOfType<engine::AudioSource>().empty()) << "the silent copy is put aside";

  t.Fire();
  for (int i = 0; i < 120 && mixer.PlayCount("thud.ogg") < 2; ++i) w.Step();
  ASSERT_EQ(mixer.PlayCount("thud.ogg"), 2);
  EXPECT_EQ(copies(), 1u) << "no second copy";
  ASSERT_NE(mixer.FindPlaying("thud.ogg"), nullptr);
  EXPECT_FLOAT_EQ(mixer.FindPlaying("thud.ogg")->volume, 0.8f * 0.45f);

  mixer.FinishOneShots();
  w.StepSeconds(0.5);
  EXPECT_EQ(copies(), 1u) << "kept a while for the next hit";
  w.StepSeconds(Kestrow::Sound::OneShotPool::kKeepIdleSeconds);
  EXPECT_EQ(copies(), 0u);
  EXPECT_EQ(pool.idle(), 0u);
}

TEST(HitSoundEffect, WithoutAProjectileItListensToNothingAndTheContentCheckSaysSo) {
  CombatWorld w;
  GameObject& loose = w.scene.CreateObject("loose");
  auto& hit = loose.AddComponent<Kestrow::Control::HitSoundEffect>();
  w.Step();  // starts without a projectile: a console line, no crash
  std::vector<std::string> problems;
  hit.Validate(problems);
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
