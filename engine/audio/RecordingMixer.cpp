#include "engine/audio/RecordingMixer.h"

#include <algorithm>

namespace engine {

VoiceId RecordingMixer::Play(std::string_view clip, float volume, bool loop) {
  VoiceId v = next_++;
  calls_.push_back({Kind::Play, v, std::string(clip), volume, loop});
  playing_.push_back({v, std::string(clip), volume, loop});
  return v;
}

void RecordingMixer::Stop(VoiceId voice) {
  calls_.push_back({Kind::Stop, voice, {}, 0, false});
  Finish(voice);
}

void RecordingMixer::SetVolume(VoiceId voice, float volume) {
  calls_.push_back({Kind::SetVolume, voice, {}, volume, false});
  for (Voice& v : playing_)
    if (v.id == voice) v.volume = volume;
}

// Voices are numbered in the order they start and leave without reordering the rest, so the
// list is sorted by id: every sound object asks about its voice in every frame.
bool RecordingMixer::IsPlaying(VoiceId voice) const {
  auto it = std::lower_bound(playing_.begin(), playing_.end(), voice,
                             [](const Voice& v, VoiceId id) { return v.id < id; });
  return it != playing_.end() && it->id == voice;
}

void RecordingMixer::FinishOneShots() {
  std::erase_if(playing_, [](const Voice& v) { return !v.loop; });
}

void RecordingMixer::Finish(VoiceId voice) {
  std::erase_if(playing_, [&](const Voice& v) { return v.id == voice; });
}

const RecordingMixer::Voice* RecordingMixer::FindPlaying(std::string_view clip) const {
  for (const Voice& v : playing_)
    if (v.clip == clip) return &v;
  return nullptr;
}

int RecordingMixer::PlayCount(std::string_view clip) const {
  return int(std::count_if(calls_.begin(), calls_.end(),
                           [&](const Call& c) { return c.kind == Kind::Play && c.clip == clip; }));
}

}  // namespace engine
