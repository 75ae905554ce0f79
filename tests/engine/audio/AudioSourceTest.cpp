/*
 * Drives AudioSource components in a scene whose AudioSystem plays into a RecordingMixer, then
 * compares what the component reports (isPlaying, volume) with what the mixer recorded (live
 * voices, start counts). Sources get their clip and flags while their object is inactive, so
 * activation finds them complete. One test installs no mixer, and the last one checks content
 * errors instead of playback.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Scene.h"

using engine::AudioSource;
using engine::RecordingMixer;

namespace {
struct AudioScene {
  RecordingMixer mixer;  // outlives the scene
  engine::Scene scene;
  AudioScene() { scene.System<engine::AudioSystem>().SetMixer(&mixer); }

  AudioSource& Source(const std::string& clip, bool playOnAwake = false, bool loop = false) {
    engine::GameObject& o = scene.CreateObject(clip);
    // The object stays inactive while the component is added and filled in. playOnAwake is on
    // unless changed, so on an active object the source would wake before its clip and flags were
    // set.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = playOnAwake;
    s.loop = loop;
    o.SetActive(true);
    return s;
  }
};
}  // namespace

TEST(AudioSourceTest, PlayStopAndVolumeGoThroughTheMixer) {
  AudioScene t;
  AudioSource& s = t.Source("confirm.ogg");
  EXPECT_FALSE(s.isPlaying());
  s.SetVolume(0.45f);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  ASSERT_NE(t.mixer.FindPlaying("confirm.ogg"), nullptr);
  EXPECT_FLOAT_EQ(t.mixer.FindPlaying("confirm.ogg")->volume, 0.45f);
  s.SetVolume(2);  // clamped, and the playing voice follows
  EXPECT_FLOAT_EQ(s.volume(), 1);
  EXPECT_FLOAT_EQ(t.mixer.FindPlaying("confirm.ogg")->volume, 1);
  s.SetVolume(-1);
  EXPECT_FLOAT_EQ(s.volume(), 0);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(t.mixer.playing().empty());
}

TEST(AudioSourceTest, PlayingAgainRestartsInsteadOfStacking) {
  AudioScene t;
  AudioSource& s = t.Source("buy.ogg");
  s.Play();
  s.Play();
  // PlayCount counts starts while playing() lists live voices: two starts leave one voice, because
  // the second Play replaced the first.
  EXPECT_EQ(t.mixer.PlayCount("buy.ogg"), 2);
  EXPECT_EQ(t.mixer.playing().size(), 1u);
  t.mixer.FinishOneShots();  // the clip ran out
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourceTest, ClonedSoundTemplatePlaysAndStopsWithItsObject) {
  AudioScene t;
  engine::AssetDatabase db;
  db.Attach(t.scene);
  engine::GameObject& hit = db.CreateTemplate("sounds/hit");
  auto& templ = hit.AddComponent<AudioSource>();
  templ.clip = "hit.ogg";
  templ.SetVolume(0.8f);
  EXPECT_TRUE(t.mixer.calls().empty());  // templates never play

  engine::GameObject& a = t.scene.Instantiate(hit);
  AudioSource* played = a.GetComponent<AudioSource>();
  ASSERT_NE(played, nullptr);
  EXPECT_TRUE(played->isPlaying());
  // The clone carries the template's 0.8, so 0.8 * 0.45 = 0.36 must reach the voice that is
  // already playing.
  played->SetVolume(played->volume() * 0.45f);  // a projectile's hit sound
  EXPECT_NEAR(t.mixer.FindPlaying("hit.ogg")->volume, 0.36f, 1e-6f);
  t.scene.Destroy(a);
  // Destroy takes effect when a frame ends, so the voice is gone only after this step.
  t.scene.Step(0.016f);
  EXPECT_TRUE(t.mixer.playing().empty());
}

TEST(AudioSourceTest, DisablingStopsALoopAndEnablingRestartsIt) {
  AudioScene t;
  AudioSource& music = t.Source("music_battle.ogg", true, true);
  ASSERT_TRUE(music.isPlaying());
  EXPECT_TRUE(t.mixer.FindPlaying("music_battle.ogg")->loop);
  music.gameObject().SetActive(false);
  EXPECT_FALSE(music.isPlaying());
  music.gameObject().SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  // One start comes from the first activation and one from the reactivation.
  EXPECT_EQ(t.mixer.PlayCount("music_battle.ogg"), 2);
}

TEST(AudioSourceTest, WithoutADeviceLoopsPlayUntilStoppedAndOneShotsEndAtOnce) {
  engine::Scene scene;  // no mixer installed: silent
  engine::GameObject& o = scene.CreateObject("music");
  o.SetActive(false);
  auto& music = o.AddComponent<AudioSource>();
  music.clip = "music_menu.ogg";
  music.loop = true;
  auto& click = o.AddComponent<AudioSource>();
  click.clip = "confirm.ogg";
  click.playOnAwake = false;
  o.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  click.Play();
  // With no mixer a one-shot reads as finished as soon as Play returns, while a loop has no end of
  // its own and counts as playing until Stop.
  EXPECT_FALSE(click.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST(AudioSourceTest, ContentChecksVolumeAndClipNames) {
  engine::RegisterAudioTypes();
  engine::AssetDatabase db;
  db.AddTemplateJson("sounds/bad", engine::Json::parse(R"({"components": [
      {"type": "AudioSource", "clip": "../secret.wav"}, {"type": "AudioSource", "clip": "a.wav", "volume": 1.5}]})"));
  // Resolve does not stop at the first problem: both components are at fault, and each error is
  // told apart by its index in the components array.
  EXPECT_FALSE(db.Resolve());
  std::string r = db.ErrorReport();
  EXPECT_NE(r.find("/components/0: sound '../secret.wav' must be a plain path"), std::string::npos) << r;
  EXPECT_NE(r.find("/components/1: volume must be between 0 and 1"), std::string::npos) << r;
}
