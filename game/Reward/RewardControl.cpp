#include "game/Reward/RewardControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Reward/RewardBoxSO.h"
#include "game/Shop/Purse.h"
#include "game/UI/RewardPanel.h"

namespace Kestrow::Reward {

void RewardControl::DeclareFields(engine::Fields<RewardControl>& f) {
  f.Add("rewardPanel", &RewardControl::rewardPanel);
  f.Add("coinPanel", &RewardControl::coinPanel);
  f.Add("diamondPanel", &RewardControl::diamondPanel);
  f.Add("coinText", &RewardControl::coinText);
  f.Add("diamondText", &RewardControl::diamondText);
  f.Add("boss", &RewardControl::boss);
  f.Add("rewardAudio", &RewardControl::rewardAudio);
}

void RewardControl::FindReferences() {
  if (!gameController) gameController = GetComponent<Core::ShowHideGameobjects>();
  if (!gameController)
    if (engine::GameObject* o = scene().FindWithTag("GameController")) gameController = o->GetComponent<Core::ShowHideGameobjects>();
  if (!playerPurse)
    if (engine::GameObject* o = scene().FindWithTag("Player")) playerPurse = o->GetComponent<Shop::Purse>();
}

void RewardControl::Awake() { FindReferences(); }
void RewardControl::Start() { FindReferences(); }

void RewardControl::GiveReward(RewardBoxSO* rewardBox) { StartRoutine(RewardRoutine(rewardBox)); }

const Slots* RewardControl::DrawSlot(const RewardBoxSO& rewardBox) {
  const std::vector<Slots>& slots = rewardBox.GetSlots();
  // The draw repeats until a slot passes its chance: with no slot that can pass it would spin
  // the main thread forever. A box short of four slots (content refuses those) draws among
  // what it has.
  int drawn = int(std::min(slots.size(), size_t(RewardBoxSO::kDrawnSlots)));
  bool anyCanWin = false;
  for (int i = 0; i < drawn; ++i) anyCanWin = anyCanWin || slots[size_t(i)].droppingChance > 0;
  if (!anyCanWin) {
    engine::LogError("RewardControl: no slot of reward box '", rewardBox.id(),
                     "' has a droppingChance above 0; the box holds nothing");
    return nullptr;
  }
  engine::RandomSource& random = engine::Random();
  for (;;) {
    int a = random.Range(0, 100);
    int i = random.Range(0, RewardBoxSO::kDrawnSlots);
    // Slots missing from a short box never pass, like a chance of 0.
    if (i < drawn && slots[size_t(i)].droppingChance > float(a)) return &slots[size_t(i)];
  }
}

std::string RewardControl::CoinPanelText(double coins) {
  // The default rounding mode rounds halves to the even neighbour.
  float rounded = std::nearbyint(float(coins));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", double(rounded));
  return buffer;
}

engine::Routine RewardControl::RewardRoutine(RewardBoxSO* rewardBox) {
  int diamond = 0;
  double coin = 0;
  engine::Handle<engine::GameObject> character;
  if (const Slots* slot = rewardBox ? DrawSlot(*rewardBox) : nullptr) {
    diamond = slot->reward.diamond;
    double lastWaveCoins = gameController ? gameController->GetRewardCoinAmount() : 0;
    coin = lastWaveCoins * double(slot->reward.coinRate);
    character = slot->reward.character;
  }
  // The panel shows only once the game is back in the menu.
  if (gameController && !gameController->IsInMenu())
    co_await engine::WaitWhile([this] { return gameController && !gameController->IsInMenu(); });

  if (diamondPanel) diamondPanel->SetActive(diamond != 0);
  if (diamond != 0 && diamondText) diamondText->text = std::to_string(diamond);
  if (coinPanel) coinPanel->SetActive(coin != 0);
  if (coin != 0 && coinText) coinText->text = CoinPanelText(coin);
  if (!rewardPanel) {
    engine::LogWarning("RewardControl: no reward panel to show the reward on");
    co_return;
  }
  rewardPanel->gameObject().SetActive(true);
  rewardPanel->SetReward(coin, diamond, character.get(), playerPurse.get());
}

}  // namespace Kestrow::Reward
