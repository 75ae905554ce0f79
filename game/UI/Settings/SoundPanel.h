#pragma once
// SoundPanel: the sound tab of the settings: one slider and one mute button per volume group
// (music, gameplay, menu). Sliders act while they move; the music slider also sets the volumes
// the controller fades its menu, battle and boss music up to, so music started later follows.
// A button mutes its group (red) or unmutes it to half volume (green). Volumes are not kept.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Sound {
class AudioManager;
struct Sounds;
}  // namespace Kestrow::Sound

namespace Kestrow::Settings {

class SoundPanel : public engine::Component {
 public:
  static constexpr float kUnmutedVolume = 0.5f;

  // ---- authored ----
  engine::Handle<engine::Slider> musicSlider;  // 0..1
  engine::Handle<engine::Slider> gameplaySlider;
  engine::Handle<engine::Slider> menuSlider;
  engine::Handle<engine::Button> musicButton;
  engine::Handle<engine::Button> gameplayButton;
  engine::Handle<engine::Button> menuButton;

  // ---- found when created ----
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<Sound::AudioManager> audioManager;  // the three sound groups

  static void DeclareFields(engine::Fields<SoundPanel>& f);

  void Awake() override;
  void Start() override;

  void ConfigureMusics();
  void ConfigureGameplayMusics();
  void ConfigureMenuMusics();
  void OpenMusicSound() {
    Toggle(musicSlider.get(), musicButton.get());
    ConfigureMusics();
  }
  void OpenGameplaySound() {
    Toggle(gameplaySlider.get(), gameplayButton.get());
    ConfigureGameplayMusics();
  }
  void OpenMenuSound() {
    Toggle(menuSlider.get(), menuButton.get());
    ConfigureMenuMusics();
  }

 private:
  // The group's sources at the slider's volume, the button green while audible, red at 0.
  void Configure(Sound::Sounds* group, engine::Slider* slider, engine::Button* button);
  // Mutes an audible slider, unmutes a silent one; the caller then configures the group.
  void Toggle(engine::Slider* slider, engine::Button* button);
  Sound::Sounds* Group(int which) const;
};

}  // namespace Kestrow::Settings
