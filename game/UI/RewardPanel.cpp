/*
 * Holds one reward until it is collected. SetReward stores the amounts and the purse, and the
 * button wired in Start runs GetReward, which pays, clears, saves and hides the panel in that
 * order.
 */
#include "game/UI/RewardPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Sound/AudioManager.h"
#include "game/Stats/BattleStatistics.h"

namespace Kestrow::UI {

void RewardPanel::Awake() {
  audioManager = scene().FindObjectOfType<Sound::AudioManager>(true);
  if (Sound::AudioManager* audio = audioManager.get()) {
    rewardedSound = audio->rewardSound;
    getRewardSound = audio->buySound;
    quitSound = audio->negativeSound;
  }
}

void RewardPanel::OnEnable() {
  if (rewardedSound) rewardedSound->Play();
}

void RewardPanel::Start() {
  if (getRewardButton) getRewardButton->onClick.Subscribe(*this, [this] { GetReward(); });
}

// Replaces a reward still held; the amounts do not add up.
void RewardPanel::SetReward(double coinAmount, int diamondAmount, engine::GameObject* characterReward,
                            Shop::Purse* purse) {
  coin = coinAmount;
  diamond = diamondAmount;
  character = characterReward;
  playerPurse = purse;
}

void RewardPanel::ResetValues() {
  coin = 0;
  diamond = 0;
  character.reset();
}

// The payment comes before Save so that the written game contains it, and the amounts are cleared
// so that another call pays nothing more. A reward of 100 coins and 0 diamonds calls
// GainMoney(100), skips GainDiamond and records both numbers as income.
void RewardPanel::GetReward() {
  if (getRewardSound) getRewardSound->Play();
  if (Shop::Purse* purse = playerPurse.get()) {
    if (coin != 0) purse->GainMoney(coin);
    if (diamond != 0) purse->GainDiamond(diamond);
    Stats::RecordBattleIncome(scene(), Stats::IncomeSource::Boxes, coin, diamond);
  } else if (coin != 0 || diamond != 0) {
    engine::LogWarning("RewardPanel: no purse to pay ", coin, " coins and ", diamond, " diamonds into");
  }
  ResetValues();
  if (auto* saving = scene().FindObjectOfType<Saving::SavingWrapper>(true)) saving->Save();
  gameObject().SetActive(false);
}

}  // namespace Kestrow::UI
