/*
 * Plays the game's sound files through a real SdlMixer and checks the voice ids it returns, where
 * 0 means that nothing was played. Each test opens its own mixer.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlMixer.h"

using engine::sdl::SdlMixer;

namespace {
// The dummy driver mixes without a sound card, so this runs on any machine.
std::unique_ptr<SdlMixer> OpenDummy() {
  // Must come before Open, because SDL reads the variable when audio starts; the last argument
  // replaces a value already set.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto mixer = SdlMixer::Open(std::string(KESTROW_ASSETS_DIR) + "/sounds", error);
  EXPECT_TRUE(mixer) << error;
  return mixer;
}
}  // namespace

TEST(SdlAudioTest, PlaysStopsAndSetsTheVolumeOfRealClips) {
  auto mixer = OpenDummy();
  ASSERT_TRUE(mixer);
  engine::VoiceId music = mixer->Play("music_menu.ogg", 0.5f, true);
  engine::VoiceId click = mixer->Play("confirm.ogg", 1, false);
  ASSERT_NE(music, 0u);
  ASSERT_NE(click, 0u);
  EXPECT_NE(music, click);
  EXPECT_TRUE(mixer->IsPlaying(music));
  mixer->SetVolume(music, 0.1f);
  mixer->Stop(music);
  EXPECT_FALSE(mixer->IsPlaying(music));
  mixer->Stop(music);  // twice is harmless
  EXPECT_FALSE(mixer->IsPlaying(0));
}

TEST(SdlAudioTest, UnknownAndUnsafeClipsDoNotPlay) {
  auto mixer = OpenDummy();
  ASSERT_TRUE(mixer);
  engine::LogCapture log;
  // The missing name is tried twice but logged once, and the path with dots adds the second error.
  EXPECT_EQ(mixer->Play("nothing.wav", 1, false), 0u);
  EXPECT_EQ(mixer->Play("nothing.wav", 1, false), 0u);
  EXPECT_EQ(mixer->Play("../sounds/confirm.ogg", 1, false), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);  // once per clip
}

TEST(SdlAudioTest, EveryCommittedClipLoads) {
  auto mixer = OpenDummy();
  ASSERT_TRUE(mixer);
  engine::LogCapture log;
  int played = 0;
  for (const char* clip : {"buy.ogg", "close.ogg", "coin.ogg", "confirm.ogg", "defeat.ogg", "diamond.ogg", "error.ogg",
                           "explosion.ogg", "hit.ogg", "hit_crit.ogg", "music_battle.ogg", "music_boss.ogg",
                           "music_menu.ogg", "popup.ogg", "reward.ogg", "shoot.ogg", "victory.ogg", "wave_start.ogg"}) {
    // Volume 0 keeps the check silent, and each voice is stopped before the next clip so that
    // voices do not pile up.
    engine::VoiceId v = mixer->Play(clip, 0, false);
    EXPECT_NE(v, 0u) << clip;
    mixer->Stop(v);
    // Adds 1 for each clip that got a voice, so 18 means the whole list played.
    played += v != 0;
  }
  EXPECT_EQ(played, 18);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}
