/*
 * Exposes the shared sounds as named fields and limits how often the buy and error sounds play.
 * Each has its own routine handle as a guard: while that routine runs, further requests are
 * dropped, not queued, and neither sound blocks the other.
 */
#include "game/Sound/AudioManager.h"

#include "engine/core/Scene.h"

namespace Kestrow::Sound {

void AudioManager::DeclareFields(engine::Fields<AudioManager>& f) {
  f.Add("positiveSound", &AudioManager::positiveSound);
  f.Add("negativeSound", &AudioManager::negativeSound);
  f.Add("strongPopupSound", &AudioManager::strongPopupSound);
  f.Add("weakPopupSound", &AudioManager::weakPopupSound);
  f.Add("errorSound", &AudioManager::errorSound);
  f.Add("buySound", &AudioManager::buySound);
  f.Add("diamondSound", &AudioManager::diamondSound);
  f.Add("startWarSound", &AudioManager::startWarSound);
  f.Add("flameSound", &AudioManager::flameSound);
  f.Add("rewardSound", &AudioManager::rewardSound);
  f.Add("musicSounds", &AudioManager::musicSounds);
  f.Add("gameplaySounds", &AudioManager::gameplaySounds);
  f.Add("menuSounds", &AudioManager::menuSounds);
}

void AudioManager::PlayBuySound() {
  // With the 0.45 s gap, requests at 0 s, 0.2 s and 0.6 s play the sound at the first and third.
  if (scene().routines().IsRunning(buySoundCoroutine)) return;
  buySoundCoroutine = StartRoutine(PlayOnce(buySound, kBuySoundGap, &buySoundCoroutine));
}

void AudioManager::PlayErrorSound() {
  if (scene().routines().IsRunning(errorSoundCoroutine)) return;
  errorSoundCoroutine = StartRoutine(PlayOnce(errorSound, kErrorSoundGap, &errorSoundCoroutine));
}

// `guard` points at one of this component's own handles, which live as long as the routine.
engine::Routine AudioManager::PlayOnce(engine::Handle<engine::AudioSource> sound, float gap,
                                       engine::RoutineHandle* guard) {
  if (sound) sound->Play();
  // The gap counts from the start of the sound, whatever its length, and runs even when no sound
  // is assigned.
  co_await engine::WaitSeconds(gap);
  *guard = {};
}

}  // namespace Kestrow::Sound
