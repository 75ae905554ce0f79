/*
 * Runs a short search for an openable box after each completed wave, until one is found. The
 * search then hooks that box's button, and a click on it unhooks and destroys the guide. The
 * handle boxButton_ is also the state: while it is set, no new search starts.
 */
#include "game/Guide/BoxGuide.h"

#include "engine/core/Scene.h"
#include "game/Ability/SceneLookups.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Guide/GuideSupport.h"
#include "game/Reward/BoxDropper.h"

namespace Kestrow::Guide {

void BoxGuide::Awake() { gameController = Ability::FindGameController(scene()); }

void BoxGuide::Start() {
  if (!JoinNewGame(*this, gameController)) return;
  Show(handArrow, false);
  gameController->waweCompleted.Subscribe(*this, [this] {
    if (!boxButton_) StartRoutine(WatchForBox());
  });
}

engine::Routine BoxGuide::WatchForBox() {
  // Boxes fall for a moment after the battle; one that is not resting by then is not waited for.
  const double giveUpAt = scene().time().time + kLookSeconds;
  // Looks first and waits afterwards, so a box already at rest is found without delay; later looks
  // follow every quarter second of game time.
  for (;;) {
    for (Reward::BoxDropper* box : scene().FindObjectsOfType<Reward::BoxDropper>()) {
      if (!box->isOpenable || box->isClicked || !box->GetRewardButton()) continue;
      boxButton_ = box->GetRewardButton();
      closeHook_ = boxButton_->onClick.Subscribe(*this, [this] { CloseGuide(); });
      if (handArrow) {
        handArrow->transform().SetPosition(box->transform().position() + handPosition);
        handArrow->SetActive(true);
      }
      co_return;
    }
    if (scene().time().time >= giveUpAt) co_return;
    co_await engine::WaitSeconds(0.25f);
  }
}

void BoxGuide::CloseGuide() {
  // The button can go before the guide does, so its handle is tested before unsubscribing.
  if (boxButton_ && closeHook_) boxButton_->onClick.Unsubscribe(closeHook_);
  boxButton_.reset();
  closeHook_ = 0;
  scene().Destroy(gameObject());
}

}  // namespace Kestrow::Guide
