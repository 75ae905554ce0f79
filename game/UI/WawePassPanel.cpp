/*
 * Runs a timed offer of passes paid with diamonds. OnEnable refills the countdown slider and sets
 * the offers for the coming wave, then Update drains the slider and quits when it is empty. A
 * button click reaches Pass with one of the constant offers, and a paid pass leaves its waves and
 * power range in fields for the listeners of wavePassed. Whichever way the offer ends, the panel's
 * object is deactivated.
 */
#include "game/UI/WawePassPanel.h"

#include "engine/core/Scene.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Shop/Purse.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::UI {

void WawePassPanel::DeclareFields(engine::Fields<WawePassPanel>& f) {
  f.Add("fiveWaveButton", &WawePassPanel::fiveWaveButton);
  f.Add("tenWaveButton", &WawePassPanel::tenWaveButton);
  f.Add("fifteenWaveButton", &WawePassPanel::fifteenWaveButton);
  f.Add("quitButton", &WawePassPanel::quitButton);
  f.Add("tenWaveLock", &WawePassPanel::tenWaveLock);
  f.Add("fifteenWaveLock", &WawePassPanel::fifteenWaveLock);
  f.Add("lifetimeSlider", &WawePassPanel::lifetimeSlider);
  f.Add("lifetime", &WawePassPanel::lifetime);
  f.Add("minLevelToPass", &WawePassPanel::minLevelToPass);
}

namespace {

// The lock shows exactly when the button is closed. Either pointer may be null, as for the
// five-wave offer, which has no lock.
void SetOpen(engine::Button* offer, engine::Image* lock, bool open) {
  if (offer) offer->interactable = open;
  if (lock) lock->gameObject().SetActive(!open);
}

}  // namespace

void WawePassPanel::FindReferences() {
  engine::Scene& s = scene();
  if (!gameController)
    if (engine::GameObject* o = s.FindWithTag("GameController"))
      gameController = o->GetComponent<Core::ShowHideGameobjects>();
  if (!playerPurse)
    if (engine::GameObject* o = s.FindWithTag("Player")) playerPurse = o->GetComponent<Shop::Purse>();
  if (!selectSound || !quitSound)
    if (auto* audio = s.FindObjectOfType<Sound::AudioManager>(true)) {
      if (!selectSound) selectSound = audio->GetPositiveSound();
      if (!quitSound) quitSound = audio->GetNegativeSound();
    }
}

void WawePassPanel::Awake() { FindReferences(); }

void WawePassPanel::OnEnable() {
  // Objects later in the scene than this one may not have existed when it woke.
  FindReferences();
  wasClosed = false;
  if (lifetimeSlider) {
    // Maximum and value get the same number, so each opening starts with a full slider.
    lifetimeSlider->SetMaxValue(lifetime);
    lifetimeSlider->SetValue(lifetime);
  }
  // The index counts from 0 and SetOffersFor from 1, so index 40 means wave 41 and opens the
  // ten-wave offer.
  if (gameController) SetOffersFor(gameController->currentEnemySpawnerIndex + 1);
}

void WawePassPanel::Start() {
  auto wire = [this](const engine::Handle<engine::Button>& button, void (WawePassPanel::*action)()) {
    if (button) button->onClick.Subscribe(*this, [this, action] { (this->*action)(); });
  };
  wire(fiveWaveButton, &WawePassPanel::PassFiveWave);
  wire(tenWaveButton, &WawePassPanel::PassTenWave);
  wire(fifteenWaveButton, &WawePassPanel::PassFifteenWave);
  wire(quitButton, &WawePassPanel::QuitPanel);
}

void WawePassPanel::SetOffersFor(int wave) {
  if (wave >= 30 && wave <= 40) return;  // as the previous opening left them
  SetOpen(fiveWaveButton.get(), nullptr, true);
  SetOpen(tenWaveButton.get(), tenWaveLock.get(), wave >= 41);
  SetOpen(fifteenWaveButton.get(), fifteenWaveLock.get(), wave >= 100);
}

void WawePassPanel::Update() {
  if (wasClosed || !lifetimeSlider) return;
  // Tested before the subtraction, so the panel quits on the update after the slider runs out.
  if (lifetimeSlider->value() <= 0) {
    QuitPanel();
    return;
  }
  // Scaled time: the offer waits while the game is paused and runs out faster at 3x.
  lifetimeSlider->SetValue(lifetimeSlider->value() - time().deltaTime);
}

// For kTenWaves a purse of 4 diamonds changes nothing and the panel stays open, while a purse of 5
// pays. The waves and power range are both stored before wavePassed is raised, so its listeners
// can read them.
void WawePassPanel::Pass(const Offer& offer) {
  if (!playerPurse || playerPurse->GetDiamond() < offer.diamonds) return;
  if (selectSound) selectSound->Play();
  wavePassedAmount = offer.waves;
  playerPurse->SpendDiamond(offer.diamonds);
  powerRange = offer.powerRange;
  wavePassed.Raise();
  gameObject().SetActive(false);
}

void WawePassPanel::QuitPanel() {
  if (quitSound) quitSound->Play();
  ClosePanel();
}

void WawePassPanel::ClosePanel() {
  // Stops the countdown in Update until OnEnable clears it.
  wasClosed = true;
  gameObject().SetActive(false);
}

}  // namespace Kestrow::UI
