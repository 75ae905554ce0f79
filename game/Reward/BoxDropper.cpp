/*
 * Takes a reward box from its throw to its opening. Start holds the war button back and launches
 * BoxFall, which sets isOpenable once the box has come down. A touch clicks rewardButton, and its
 * subscriber OpenRewardPanel hands rewardBox to RewardControl, frees the war button and destroys
 * the box.
 */
#include "game/Reward/BoxDropper.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Reward/RewardControl.h"
#include "game/UI/UIControl.h"

namespace Kestrow::Reward {

void BoxDropper::DeclareFields(engine::Fields<BoxDropper>& f) {
  f.Add("forceAmount", &BoxDropper::forceAmount);
  f.Add("rewardButton", &BoxDropper::rewardButton);
  f.Add("rewardBoxSO", &BoxDropper::rewardBoxSO);
  f.Add("isGift", &BoxDropper::isGift);
}

void BoxDropper::FindReferences() {
  engine::Scene& s = scene();
  if (!gameController)
    if (engine::GameObject* o = s.FindWithTag("GameController")) gameController = o->GetComponent<Core::ShowHideGameobjects>();
  if (!UIControl) {
    engine::GameObject* canvas = s.FindWithTag("GameCanvas");
    UIControl = canvas ? canvas->GetComponent<UI::UIControl>() : nullptr;
    if (!UIControl) UIControl = s.FindObjectOfType<UI::UIControl>(true);
  }
}

void BoxDropper::Awake() { FindReferences(); }

void BoxDropper::Start() {
  FindReferences();
  // A gift's own contents replace whatever SetRewardBox gave before this.
  if (isGift) rewardBox = rewardBoxSO;
  if (!rewardBox) engine::LogWarning("BoxDropper on '", gameObject().name(), "' has no reward box; opening it gives nothing");
  // Until this box is opened the next wave waits.
  if (UIControl) UIControl->SetWarButtonState(false);
  firstPointY = transform().position().y;
  if (rewardButton) rewardButton->onClick.Subscribe(*this, [this] { OpenRewardPanel(); });
  // Read before BoxFall sets the gravity to 0, so that DropBox can restore it; without it a second
  // throw would never come down.
  if (auto* body = GetComponent<engine::Rigidbody2D>()) authoredGravityScale_ = body->gravityScale();
  StartRoutine(BoxFall());
}

engine::Routine BoxDropper::BoxFall() {
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->AddForce(forceAmount, engine::ForceMode2D::Impulse);
  // At the start the box is still at firstPointY, so without this pause the wait below would end
  // at once and stop the throw.
  co_await engine::WaitSeconds(kThrowSeconds);
  co_await engine::WaitWhile([this] { return transform().position().y > firstPointY; });
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->SetVelocity({0, 0});
    body->SetGravityScale(0);  // it rests where it landed
  }
  isOpenable = true;
}

void BoxDropper::DropBox() {
  isOpenable = false;
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetGravityScale(authoredGravityScale_);
  StartRoutine(BoxFall());
}

void BoxDropper::OnPointerDown() {
  if (rewardButton) rewardButton->Click();
  else OpenRewardPanel();
}

void BoxDropper::OpenRewardPanel() {
  if (isClicked || !isOpenable) return;
  // During a wave the touch is ignored and the box stays, to be opened later.
  if (gameController && gameController->isGameMode) return;
  RewardControl* reward = gameController ? gameController->GetComponent<RewardControl>() : nullptr;
  // The reward routine runs on RewardControl, so it outlives this box, which is destroyed below.
  if (reward) reward->GiveReward(rewardBox);
  else engine::LogWarning("BoxDropper: the game controller has no RewardControl; the box opens empty");
  if (UIControl) UIControl->SetWarButtonState(true);
  isClicked = true;
  scene().Destroy(gameObject());
}

}  // namespace Kestrow::Reward
