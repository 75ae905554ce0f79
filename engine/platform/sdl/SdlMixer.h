#pragma once
// The Mixer on SDL2_mixer: every clip is a sound file (Ogg Vorbis or WAV) from assets/sounds/, loaded once and kept
// (the game's clips are small); every voice is one mixer channel. Opening the audio device
// may fail (no sound card): Open then says why and the game goes on silent.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/platform/sdl/SdlSpriteCache.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlMixer : public Mixer {
 public:
  static constexpr int kChannels = 32;

  // Null (with `error` set) when there is no audio device.
  static std::unique_ptr<SdlMixer> Open(const std::filesystem::path& soundsFolder, std::string& error);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  VoiceId Play(std::string_view clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

  // The app went to the background (or came back).
  void PauseAll(bool paused);

 private:
  explicit SdlMixer(std::filesystem::path folder);
  Mix_Chunk* Clip(std::string_view clip);
  int ChannelOf(VoiceId voice) const;

  std::filesystem::path folder_;
  std::unordered_map<std::string, Mix_Chunk*, StringHash, std::equal_to<>> clips_;
  std::vector<std::string> failed_;
  VoiceId channelVoice_[kChannels] = {};  // the voice each channel plays (0: none)
  VoiceId next_ = 1;
  bool warnedFull_ = false;
};

}  // namespace engine::sdl
