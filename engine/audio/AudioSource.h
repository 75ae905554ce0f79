#pragma once
// A sound source on a scene object: one clip (an Ogg Vorbis file under assets/sounds/), a volume from 0
// to 1, looping or not. With playOnAwake it starts whenever it is enabled, so cloning a
// sound template plays it; disabling or destroying the object stops it.
//
//   { "type": "AudioSource", "clip": "confirm.ogg", "volume": 0.8, "playOnAwake": false }
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = true;

  static void DeclareFields(Fields<AudioSource>& f);

  void OnEnable() override;
  void OnDisable() override;
  void Validate(std::vector<std::string>& problems) const override;

  // Starts the clip from its beginning (a playing voice of this source is stopped first).
  void Play();
  void Stop();
  bool isPlaying() const;

  float volume() const { return volume_; }
  // Clamped to 0..1; a playing voice follows at once.
  void SetVolume(float volume);

 private:
  float volume_ = 1;
  VoiceId voice_ = 0;
  Mixer* mixer_ = nullptr;  // the mixer voice_ plays on
};

}  // namespace engine
