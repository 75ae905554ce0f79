/*
 * Plays one clip through the scene's mixer and keeps the voice id together with the mixer that
 * issued it. Enabling may start the clip and disabling stops it. When no voice is held, the id is
 * 0 and the mixer null.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ContentFile.h"

namespace engine {

void AudioSource::DeclareFields(Fields<AudioSource>& f) {
  f.Add("clip", &AudioSource::clip);
  f.Add("volume", &AudioSource::volume_);
  f.Add("loop", &AudioSource::loop);
  f.Add("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Validate(std::vector<std::string>& problems) const {
  // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
  if (!(volume_ >= 0 && volume_ <= 1)) problems.push_back("volume must be between 0 and 1");
  CheckContentFile(gameObject().scene().assets(), "sounds", "sound", clip, problems);
}

void AudioSource::Play() {
  Stop();
  if (clip.empty() || !isActiveAndEnabled()) return;
  // Remembered because AudioSystem may be given another mixer while this voice plays, and the id
  // belongs to the old one.
  mixer_ = &scene().System<AudioSystem>().mixer();
  voice_ = mixer_->Play(clip, volume_, loop);
  if (voice_ == 0) mixer_ = nullptr;
}

void AudioSource::Stop() {
  if (voice_ != 0 && mixer_) mixer_->Stop(voice_);
  voice_ = 0;
  mixer_ = nullptr;
}

bool AudioSource::isPlaying() const { return voice_ != 0 && mixer_ && mixer_->IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
  // NaN would slip through both comparisons below and be stored.
  if (std::isnan(v)) v = 0;
  volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
  if (voice_ != 0 && mixer_) mixer_->SetVolume(voice_, volume_);
}

}  // namespace engine
