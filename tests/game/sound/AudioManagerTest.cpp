/*
 * Asks the manager for its buy and error sounds in quick succession while stepping the scene
 * clock, and counts by clip name what reached a recording mixer. The scene hands the mixer to the
 * audio system before the manager and its sources are created.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Scene.h"
#include "game/Sound/AudioManager.h"

using Kestrow::Sound::AudioManager;

namespace {

// A power of two, so adding up frame times brings no rounding error.
constexpr float kFrame = 1.0f / 64.0f;

struct AudioScene {
  // Declared above the scene so that it is destroyed after it; the audio system holds its address.
  engine::RecordingMixer mixer;
  engine::Scene scene;
  bool ready = (scene.System<engine::AudioSystem>().SetMixer(&mixer), true);
  engine::GameObject& object = scene.CreateObject("Audio Manager");
  AudioManager& audio = object.AddComponent<AudioManager>();

  AudioScene() {
    audio.buySound = &Sound("buy.ogg");
    audio.errorSound = &Sound("error.ogg");
    scene.Step(kFrame);
  }
  engine::AudioSource& Sound(const char* clip) {
    auto& source = scene.CreateObject(clip, &object).AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.playOnAwake = false;
    return source;
  }
  void StepSeconds(double s) {
    // Rounds to the nearest frame: 0.35 s is 22.4 frames and runs 22.
    for (int i = 0; i < int(s / kFrame + 0.5); ++i) scene.Step(kFrame);
  }
};

struct GuardCase {
  const char* name;
  void (AudioManager::*play)();
  const char* clip;
  float gap;
};

class GuardedSound : public ::testing::TestWithParam<GuardCase> {};

}  // namespace

// Rapid repeated upgrades must not stack the sound: once per gap, however often asked.
TEST_P(GuardedSound, PlaysOncePerGap) {
  const GuardCase& c = GetParam();
  AudioScene s;

  (s.audio.*c.play)();
  s.StepSeconds(c.gap - 0.1);
  (s.audio.*c.play)();
  EXPECT_EQ(s.mixer.PlayCount(c.clip), 1) << "a second call inside the gap does nothing";

  // For Buy, 22 frames and then 10 make 0.5 s since the first play, past the 0.45 s gap. Had the
  // refused call restarted the gap, only 0.156 s would count and this play would fail.
  s.StepSeconds(0.15);
  (s.audio.*c.play)();
  EXPECT_EQ(s.mixer.PlayCount(c.clip), 2) << "after the gap it plays again";
}

INSTANTIATE_TEST_SUITE_P(Sounds, GuardedSound,
                         ::testing::Values(GuardCase{"Buy", &AudioManager::PlayBuySound, "buy.ogg", 0.45f},
                                           GuardCase{"Error", &AudioManager::PlayErrorSound, "error.ogg", 0.66f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManager, TheBuyAndErrorGuardsAreIndependent) {
  AudioScene s;
  s.audio.PlayBuySound();
  s.audio.PlayErrorSound();
  // Still refused: playing the error sound must not reopen the buy guard.
  s.audio.PlayBuySound();
  EXPECT_EQ(s.mixer.PlayCount("buy.ogg"), 1);
  EXPECT_EQ(s.mixer.PlayCount("error.ogg"), 1);
}
