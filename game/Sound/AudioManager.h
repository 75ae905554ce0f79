#pragma once
// AudioManager: the one registry of the game's shared sounds. Panels and controllers take
// their confirm, close, pop-up, error, buy, diamond, wave-start, flame and reward sounds from
// here when they are created, so a clip is swapped in one place. It also holds the three
// volume groups the sound settings control. Music and its fades belong to the controller.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Sound/Sounds.h"

namespace Kestrow::Sound {

class AudioManager : public engine::Component {
 public:
  // Rapid repeated upgrades play the buy or error sound once per this many seconds (scaled).
  static constexpr float kBuySoundGap = 0.45f;
  static constexpr float kErrorSoundGap = 0.66f;

  // ---- authored ----
  engine::Handle<engine::AudioSource> positiveSound;     // confirm, open, select
  engine::Handle<engine::AudioSource> negativeSound;     // close, back, quit
  engine::Handle<engine::AudioSource> strongPopupSound;  // questions and big panels
  engine::Handle<engine::AudioSource> weakPopupSound;    // small windows
  engine::Handle<engine::AudioSource> errorSound;        // refused actions
  engine::Handle<engine::AudioSource> buySound;
  engine::Handle<engine::AudioSource> diamondSound;
  engine::Handle<engine::AudioSource> startWarSound;     // the start-wave button
  engine::Handle<engine::AudioSource> flameSound;        // the victory banner
  engine::Handle<engine::AudioSource> rewardSound;       // the reward panel
  Sounds musicSounds;
  Sounds gameplaySounds;
  Sounds menuSounds;

  // ---- run time ----
  engine::RoutineHandle errorSoundCoroutine;
  engine::RoutineHandle buySoundCoroutine;

  static void DeclareFields(engine::Fields<AudioManager>& f);

  engine::AudioSource* GetPositiveSound() const { return positiveSound.get(); }
  engine::AudioSource* GetNegativeSound() const { return negativeSound.get(); }
  engine::AudioSource* GetStrongPopupSound() const { return strongPopupSound.get(); }
  engine::AudioSource* GetWeakPopupSound() const { return weakPopupSound.get(); }
  engine::AudioSource* GetErrorSound() const { return errorSound.get(); }
  engine::AudioSource* GetBuySound() const { return buySound.get(); }
  engine::AudioSource* GetDiamondSound() const { return diamondSound.get(); }
  engine::AudioSource* GetStartWarSound() const { return startWarSound.get(); }
  engine::AudioSource* GetRewardSound() const { return rewardSound.get(); }
  engine::AudioSource* GetFlameSound() const { return flameSound.get(); }
  Sounds& GetMusicSounds() { return musicSounds; }
  Sounds& GetGameplaySounds() { return gameplaySounds; }
  Sounds& GetMenuSounds() { return menuSounds; }

  // Each plays its sound unless it already played within its gap; calls in between do nothing.
  void PlayBuySound();
  void PlayErrorSound();

 private:
  engine::Routine PlayOnce(engine::Handle<engine::AudioSource> sound, float gap, engine::RoutineHandle* guard);
};

}  // namespace Kestrow::Sound
