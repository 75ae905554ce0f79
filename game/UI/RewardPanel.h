#pragma once
// RewardPanel: shows what an opened reward box gave and pays it when the player collects.
// Collecting saves the game at once, so a reward is never lost to a crash.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Kestrow::Shop {
class Purse;
}
namespace Kestrow::Sound {
class AudioManager;
}

namespace Kestrow::UI {

class RewardPanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> getRewardButton;

  // ---- found when created (from the audio manager) ----
  engine::Handle<Sound::AudioManager> audioManager;
  engine::Handle<engine::AudioSource> rewardedSound;  // the reward sound, when the panel opens
  engine::Handle<engine::AudioSource> getRewardSound; // the buy sound, on collecting
  engine::Handle<engine::AudioSource> quitSound;      // the negative sound

  // ---- the reward on show ----
  int diamond = 0;
  double coin = 0;
  engine::Handle<engine::GameObject> character;  // carried; collecting gives no character yet
  engine::Handle<Shop::Purse> playerPurse;

  static void DeclareFields(engine::Fields<RewardPanel>& f) { f.Add("getRewardButton", &RewardPanel::getRewardButton); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void SetReward(double coinAmount, int diamondAmount, engine::GameObject* characterReward, Shop::Purse* purse);
  void ResetValues();
  // Handler of the collect button.
  void GetReward();
};

}  // namespace Kestrow::UI
