#pragma once
// The sound interface the engine's audio layer talks to. The SDL backend plays through
// SDL2_mixer; RecordingMixer writes the calls down for tests; SilentMixer stands in where
// there is no audio device (headless runs, machines without a sound card).
//
// Clips are named by their file under assets/sounds/ ("confirm.ogg").
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// One playing sound; 0 is never a voice.
using VoiceId = uint64_t;

class Mixer {
 public:
  virtual ~Mixer() = default;
  // Starts a clip at volume 0..1; 0 when it cannot be played (unknown clip, no free channel).
  virtual VoiceId Play(std::string_view clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
};

// No device: looping sounds count as playing until stopped, one-shots end at once.
class SilentMixer : public Mixer {
 public:
  VoiceId Play(std::string_view clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId, float) override {}
  bool IsPlaying(VoiceId voice) const override;

 private:
  VoiceId next_ = 1;
  std::vector<VoiceId> loops_;
};

}  // namespace engine
