/*
 * Creates the HUD objects under the battle world's canvas and connects them to its ui object, so a
 * test can run a battle and read what the screen shows. The member initialisers make the objects
 * once the base class has set up scene and canvas; the constructor body then sets their starting
 * state and assigns the pointers. The constructor does not step the scene, so a derived test can
 * still add components or change values before the first frame.
 */
#pragma once
// The battle world with a HUD wired the way the main scene wires it: texts, buttons, the
// tower bar, a fader and the start sound from the audio manager.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/SceneManagement/Fader.h"
#include "game/Sound/AudioManager.h"
#include "game/UI/UIControl.h"
#include "game/core/BattleWorld.h"

namespace hud_test {

class HudWorld : public spine_test::BattleWorld {
 public:
  engine::Text& coinText = Child<engine::Text>("Coin Text");
  engine::Text& diamondText = Child<engine::Text>("Diamond Text");
  engine::Text& towerHealthText = Child<engine::Text>("Tower Health Text");
  engine::Text& waveText = Child<engine::Text>("Wave Number");
  engine::Slider& healthBar = Child<engine::Slider>("Health Bar");
  engine::Button& startButton = Child<engine::Button>("Start Wawe Button");
  engine::Button& speedButton = Child<engine::Button>("Speed Up Button");
  // Declared after speedButton because its object is parented to that button's, and members are
  // initialised in declaration order.
  engine::Text& speedText = scene.CreateObject("Text", &speedButton.gameObject()).AddComponent<engine::Text>();
  engine::Button& pauseButton = Child<engine::Button>("Play Stop Button");
  engine::Button& settingsButton = Child<engine::Button>("Settings Button");
  engine::Button& saveButton = Child<engine::Button>("Save Button");
  engine::GameObject& optionPanel = scene.CreateObject("Option Panel", &canvas);
  engine::GameObject& saveLoadPanel = scene.CreateObject("Save Load Panel", &canvas);
  engine::GameObject& faderObject = scene.CreateObject("Fader", &canvas);
  engine::CanvasGroup& fadeGroup = faderObject.AddComponent<engine::CanvasGroup>();
  Kestrow::SceneManagement::Fader& fader = faderObject.AddComponent<Kestrow::SceneManagement::Fader>();

  HudWorld() {
    speedText.text = "1x";
    fadeGroup.alpha = 0;
    optionPanel.SetActive(false);
    saveLoadPanel.SetActive(false);
    ui.slider = &healthBar;
    ui.startWaweButton = &startButton;
    ui.speedUpButton = &speedButton;
    ui.playStopButton = &pauseButton;
    ui.settingsButton = &settingsButton;
    ui.saveButton = &saveButton;
    ui.optionPanel = &optionPanel;
    ui.saveLoadPanel = &saveLoadPanel;
    ui.wawePassPanel = &passPanelObject;
    ui.coinText = &coinText;
    ui.diamondText = &diamondText;
    ui.towerHealthText = &towerHealthText;
    ui.currentWawe = &waveText;
    ui.faderObject = &faderObject;
    // The base world must already hold an AudioManager, because the start sound is assigned
    // through this pointer.
    auto* audio = scene.FindObjectOfType<Kestrow::Sound::AudioManager>(true);
    auto& start = scene.CreateObject("wave_start.ogg").AddComponent<engine::AudioSource>();
    start.clip = "wave_start.ogg";
    // Without this the sound could play as soon as its object wakes instead of when a battle
    // starts.
    start.playOnAwake = false;
    audio->startWarSound = &start;
  }

 private:
  template <typename T>
  T& Child(const char* name) {
    // The returned reference points to a component owned by the scene, so it is valid only as long
    // as its object exists.
    return scene.CreateObject(name, &canvas).AddComponent<T>();
  }
};

}  // namespace hud_test
