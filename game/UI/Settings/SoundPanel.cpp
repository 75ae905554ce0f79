/*
 * Sets the volume of three sound groups from sliders and mutes or unmutes them with buttons. A
 * slider movement reaches Configure, which writes the value to the group's sources and colours the
 * button. A button click runs Toggle first, which changes the slider, and then takes the same
 * path, so the order of those two calls matters. The panel stores no volume of its own: both paths
 * read the slider.
 */
#include "game/UI/Settings/SoundPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::Settings {

namespace {

const engine::Color kAudible{0, 1, 0, 1};
const engine::Color kMuted{1, 0, 0, 1};

void Colour(engine::Button* button, bool audible) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::Image>()) image->color = audible ? kAudible : kMuted;
}

}  // namespace

void SoundPanel::DeclareFields(engine::Fields<SoundPanel>& f) {
  f.Add("musicSlider", &SoundPanel::musicSlider);
  f.Add("gameplaySlider", &SoundPanel::gameplaySlider);
  f.Add("menuSlider", &SoundPanel::menuSlider);
  f.Add("musicButton", &SoundPanel::musicButton);
  f.Add("gameplayButton", &SoundPanel::gameplayButton);
  f.Add("menuButton", &SoundPanel::menuButton);
}

void SoundPanel::Awake() {
  if (engine::GameObject* controller = scene().FindWithTag("GameController"))
    gameController = controller->GetComponent<Core::ShowHideGameobjects>();
  audioManager = scene().FindObjectOfType<Sound::AudioManager>(true);
}

Sound::Sounds* SoundPanel::Group(int which) const {
  Sound::AudioManager* audio = audioManager.get();
  if (!audio) return nullptr;
  // Any value other than 0 or 1 gives the menu group; the callers pass 0, 1 and 2.
  return which == 0 ? &audio->GetMusicSounds() : which == 1 ? &audio->GetGameplaySounds() : &audio->GetMenuSounds();
}

void SoundPanel::Start() {
  if (musicSlider) musicSlider->onValueChanged.Subscribe(*this, [this] { ConfigureMusics(); });
  if (gameplaySlider) gameplaySlider->onValueChanged.Subscribe(*this, [this] { ConfigureGameplayMusics(); });
  if (menuSlider) menuSlider->onValueChanged.Subscribe(*this, [this] { ConfigureMenuMusics(); });
  if (musicButton) musicButton->onClick.Subscribe(*this, [this] { OpenMusicSound(); });
  if (gameplayButton) gameplayButton->onClick.Subscribe(*this, [this] { OpenGameplaySound(); });
  if (menuButton) menuButton->onClick.Subscribe(*this, [this] { OpenMenuSound(); });
}

void SoundPanel::Configure(Sound::Sounds* group, engine::Slider* slider, engine::Button* button) {
  if (!slider) return;
  const float volume = slider->value();
  // The group is null when there is no audio manager; the button colour still follows the slider
  // then.
  if (group)
    for (auto& source : group->sounds)
      if (source) source->SetVolume(volume);
  // The comparison is with exactly 0, so a volume of 0.01 still shows as audible.
  Colour(button, volume != 0);
}

void SoundPanel::ConfigureMusics() {
  Configure(Group(0), musicSlider.get(), musicButton.get());
  // Configure has already returned early on a missing slider, but this block reads the slider
  // again and needs its own check.
  if (musicSlider && gameController) {
    const float volume = musicSlider->value();
    gameController->bossSoundVolume = volume;
    gameController->warSoundVolume = volume;
    gameController->menuSoundVolume = volume;
  }
}

void SoundPanel::ConfigureGameplayMusics() { Configure(Group(1), gameplaySlider.get(), gameplayButton.get()); }

void SoundPanel::ConfigureMenuMusics() { Configure(Group(2), menuSlider.get(), menuButton.get()); }

void SoundPanel::Toggle(engine::Slider* slider, engine::Button* button) {
  if (!slider) return;
  // A slider at 0.8 is audible, so a click turns the button red and the slider to 0. The next
  // click reads 0 and sets 0.5: the earlier 0.8 is not remembered.
  const bool audible = slider->value() != 0;
  Colour(button, !audible);
  // Set without notifying, so the group is configured once, by the caller, and not by the slider's
  // event as well.
  slider->SetValueWithoutNotify(audible ? 0.0f : kUnmutedVolume);
}

}  // namespace Kestrow::Settings
