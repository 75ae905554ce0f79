#pragma once
// The HUD world with its two battle panels built out: the wave-pass panel with its three
// offers, locks, countdown bar and close button, and the pause panel with its buttons and
// focus layer. The sound registry gets its confirm and close sounds.
#include "engine/ui/Image.h"
#include "game/UI/PauseGamePanel.h"
#include "game/UI/WawePassPanel.h"
#include "game/ui/HudWorld.h"

namespace hud_test {

class PanelsWorld : public HudWorld {
 public:
  engine::Button& fiveButton = PassChild<engine::Button>("Five");
  engine::Button& tenButton = PassChild<engine::Button>("Ten");
  engine::Button& fifteenButton = PassChild<engine::Button>("Fifteen");
  engine::Button& passCloseButton = PassChild<engine::Button>("Close");
  engine::Image& tenLock = PassChild<engine::Image>("TenLock");
  engine::Image& fifteenLock = PassChild<engine::Image>("FifteenLock");
  engine::Slider& countdown = PassChild<engine::Slider>("Countdown");

  engine::GameObject& pauseObject = scene.CreateObject("Pause Panel", &canvas);
  Kestrow::UI::PauseGamePanel& pause = pauseObject.AddComponent<Kestrow::UI::PauseGamePanel>();
  engine::Button& continueButton = PauseChild<engine::Button>("Continue");
  engine::Button& backButton = PauseChild<engine::Button>("Back");
  engine::Button& pauseCloseButton = PauseChild<engine::Button>("Close");
  engine::GameObject& focusPanel = scene.CreateObject("Focus", &pauseObject);

  PanelsWorld() {
    passPanel.fiveWaveButton = &fiveButton;
    passPanel.tenWaveButton = &tenButton;
    passPanel.fifteenWaveButton = &fifteenButton;
    passPanel.quitButton = &passCloseButton;
    passPanel.tenWaveLock = &tenLock;
    passPanel.fifteenWaveLock = &fifteenLock;
    passPanel.lifetimeSlider = &countdown;
    // As authored: before any opening only the five-wave offer is open.
    tenButton.interactable = false;
    fifteenButton.interactable = false;

    pauseObject.SetActive(false);
    focusPanel.SetActive(false);
    pause.backMenuButton = &backButton;
    pause.continueGameButton = &continueButton;
    pause.quitButton = &pauseCloseButton;
    pause.focusPanel = &focusPanel;

    auto* audio = scene.FindObjectOfType<Kestrow::Sound::AudioManager>(true);
    audio->positiveSound = &Sound("confirm.wav");
    audio->negativeSound = &Sound("close.wav");
  }

  // The battle starts with the offer open over it, as the start button does on a lucky roll.
  void StartWithOffer(int waveIndex) {
    controller.currentEnemySpawnerIndex = waveIndex;
    passPanelObject.SetActive(true);
    controller.StartGame();
  }
  bool OfferShown() const { return passPanelObject.activeSelf(); }
  bool PauseShown() const { return pauseObject.activeSelf(); }

 private:
  template <typename T>
  T& PassChild(const char* name) {
    return scene.CreateObject(name, &passPanelObject).AddComponent<T>();
  }
  template <typename T>
  T& PauseChild(const char* name) {
    return scene.CreateObject(name, &pauseObject).AddComponent<T>();
  }
  engine::AudioSource& Sound(const char* clip) {
    auto& source = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.playOnAwake = false;
    return source;
  }
};

}  // namespace hud_test
