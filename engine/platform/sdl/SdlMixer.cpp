/*
 * Plays clips on SDL2_mixer channels and hands out voice ids to control them. Play fetches the
 * chunk through Clip, starts it on a free channel and records the new id in channelVoice_; Stop,
 * SetVolume and IsPlaying find the channel again through that table.
 */
#include "engine/platform/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ContentFile.h"

namespace engine::sdl {

namespace {
// Volumes outside 0..1 are clamped first: with SDL's maximum of 128, 0.5 gives 64 and 2.0 gives
// 128.
int MixVolume(float v) { return int(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(const std::filesystem::path& folder, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // No SdlMixer exists yet whose destructor would undo the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixer>(new SdlMixer(folder));
}

SdlMixer::SdlMixer(std::filesystem::path folder) : folder_(std::move(folder)) {}

SdlMixer::~SdlMixer() {
  // Playback stops before the chunks it reads from are freed; the rest undoes Open in reverse
  // order.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::Clip(std::string_view clip) {
  auto it = clips_.find(clip);
  if (it != clips_.end()) return it->second;
  // A clip that failed once is not tried again, so its error is logged once and not at every Play.
  if (std::find(failed_.begin(), failed_.end(), clip) != failed_.end()) return nullptr;
  if (!IsPlainContentPath(clip)) {
    LogError("sound '", clip, "' is not a plain path inside sounds/");
    failed_.emplace_back(clip);
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV((folder_ / std::string(clip)).string().c_str());
  if (!chunk) {
    LogError("cannot load sound '", clip, "': ", Mix_GetError());
    failed_.emplace_back(clip);
    return nullptr;
  }
  clips_.emplace(std::string(clip), chunk);
  return chunk;
}

// Entries outlive their sound until the channel is reused. If voice 5 ends on channel 2 and voice
// 9 takes it over, a late Stop(5) finds nothing and leaves 9 playing. Voice 0 is turned away first
// because it would match unused channels.
int SdlMixer::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (int c = 0; c < kChannels; ++c)
    if (channelVoice_[c] == voice) return c;
  return -1;
}

VoiceId SdlMixer::Play(std::string_view clip, float volume, bool loop) {
  Mix_Chunk* chunk = Clip(clip);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) {
    if (!warnedFull_) LogWarning("no free sound channel for '", clip, "'");
    warnedFull_ = true;
    return 0;
  }
  // A channel keeps the volume of its previous voice, so each Play has to set it.
  Mix_Volume(channel, MixVolume(volume));
  VoiceId v = next_++;
  channelVoice_[channel] = v;
  return v;
}

void SdlMixer::Stop(VoiceId voice) {
  int c = ChannelOf(voice);
  if (c < 0) return;
  Mix_HaltChannel(c);
  channelVoice_[c] = 0;
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
  int c = ChannelOf(voice);
  if (c >= 0) Mix_Volume(c, MixVolume(volume));
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
  int c = ChannelOf(voice);
  // A finished channel may have been taken by a newer voice; ChannelOf only finds ours.
  return c >= 0 && Mix_Playing(c) != 0;
}

void SdlMixer::PauseAll(bool paused) {
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace engine::sdl
