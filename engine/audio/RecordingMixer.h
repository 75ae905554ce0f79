#pragma once
// A Mixer for tests: plays nothing, writes every call down and keeps voices playing until
// they are stopped or the test finishes them (FinishAll stands in for clips running out).
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

class RecordingMixer : public Mixer {
 public:
  enum class Kind { Play, Stop, SetVolume };
  struct Call {
    Kind kind;
    VoiceId voice;
    std::string clip;
    float volume = 0;
    bool loop = false;
  };
  struct Voice {
    VoiceId id;
    std::string clip;
    float volume;
    bool loop;
  };

  VoiceId Play(std::string_view clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

  // Every one-shot voice ends, as if its clip ran out; loops go on.
  void FinishOneShots();
  void Finish(VoiceId voice);

  const std::vector<Call>& calls() const { return calls_; }
  const std::vector<Voice>& playing() const { return playing_; }
  const Voice* FindPlaying(std::string_view clip) const;
  // How many times a clip was started.
  int PlayCount(std::string_view clip) const;
  void ClearCalls() { calls_.clear(); }

 private:
  VoiceId next_ = 1;
  std::vector<Call> calls_;
  std::vector<Voice> playing_;
};

}  // namespace engine
