/*
 * Imitates playback without sound by remembering only the ids of looping voices.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

VoiceId SilentMixer::Play(std::string_view clip, float, bool loop) {
  if (clip.empty()) return 0;
  // One-shots get a nonzero id too, so Play reports success.
  VoiceId v = next_++;
  if (loop) loops_.push_back(v);
  return v;
}

void SilentMixer::Stop(VoiceId voice) { std::erase(loops_, voice); }

bool SilentMixer::IsPlaying(VoiceId voice) const {
  return voice != 0 && std::find(loops_.begin(), loops_.end(), voice) != loops_.end();
}

}  // namespace engine
