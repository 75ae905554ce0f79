/*
 * Moves an index through the list of skins that Awake takes from the tower. ShowSkin turns the
 * index into a picture and a lock marker, and ChangeSkin reads the lock back from that marker
 * instead of asking the skin again. ShowSkin therefore has to run after each change of the index,
 * as NextSkin and BackSkin make it do.
 */
#include "game/UI/TowerSkinPanel.h"

#include "engine/core/Scene.h"
#include "game/Control/TowerControl.h"
#include "game/Item/ItemSO.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::UI {

void TowerSkinPanel::DeclareFields(engine::Fields<TowerSkinPanel>& f) {
  f.Add("unlockImage", &TowerSkinPanel::unlockImage);
  f.Add("nextButton", &TowerSkinPanel::nextButton);
  f.Add("backButton", &TowerSkinPanel::backButton);
  f.Add("changeButton", &TowerSkinPanel::changeButton);
  f.Add("quitButton", &TowerSkinPanel::quitButton);
  f.Add("showingImage", &TowerSkinPanel::showingImage);
}

void TowerSkinPanel::Awake() {
  if (engine::GameObject* o = scene().FindWithTag("Tower")) tower = o->GetComponent<Control::TowerControl>();
  // Without a tower the list stays empty, and Next and Back then return at once.
  if (tower) towerSkins = tower->GetTowerSkins();
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) {
    if (!positiveSound) positiveSound = audio->GetPositiveSound();
    if (!popupSound) popupSound = audio->GetStrongPopupSound();
    if (!quitSound) quitSound = audio->GetNegativeSound();
  }
}

// The index is not reset here, so the panel opens again on the skin last browsed. ShowSkin also
// renews the lock, which may have changed with the tower's level.
void TowerSkinPanel::OnEnable() {
  if (popupSound) popupSound->Play();
  ShowSkin();
}

void TowerSkinPanel::Start() {
  skinCount = int(towerSkins.size());
  // The handlers are subscribed once, however often Start runs.
  if (started_) return;
  started_ = true;
  if (nextButton) nextButton->onClick.Subscribe(*this, [this] { NextSkin(); });
  if (backButton) backButton->onClick.Subscribe(*this, [this] { BackSkin(); });
  if (changeButton) changeButton->onClick.Subscribe(*this, [this] { ChangeSkin(); });
  if (quitButton) quitButton->onClick.Subscribe(*this, [this] { ClosePanel(); });
}

void TowerSkinPanel::NextSkin() {
  if (towerSkins.empty()) return;
  // With three skins, index 2 goes to 0.
  index = index + 1 >= int(towerSkins.size()) ? 0 : index + 1;
  ShowSkin();
}

void TowerSkinPanel::BackSkin() {
  if (towerSkins.empty()) return;
  // With three skins, index 0 goes to 2.
  index = index - 1 < 0 ? int(towerSkins.size()) - 1 : index - 1;
  ShowSkin();
}

void TowerSkinPanel::ShowSkin() {
  if (positiveSound) positiveSound->Play();
  // The negative test comes before the cast to size_t, and both range tests before the entry is
  // read. A null entry leaves the previous picture and marker in place.
  if (index < 0 || size_t(index) >= towerSkins.size() || !towerSkins[size_t(index)]) return;
  const Item::ItemSO& skin = *towerSkins[size_t(index)];
  // With no tower, the skin is judged as at level 1.
  const bool unlocked = skin.IsUnlockedAt(tower ? tower->GetTowerLevel() : 1);
  if (showingImage) {
    showingImage->sprite = skin.GetItemSprite();
    showingImage->color = unlocked ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
  }
  if (unlockImage) unlockImage->SetActive(!unlocked);
}

void TowerSkinPanel::ChangeSkin() {
  if (positiveSound) positiveSound->Play();
  if (IsShownSkinLocked() || !tower) return;
  // The same checks as in ShowSkin, since the entry is read again here.
  if (index < 0 || size_t(index) >= towerSkins.size() || !towerSkins[size_t(index)]) return;
  Item::ItemSO* skin = towerSkins[size_t(index)];
  tower->SetTowerSprite(skin->GetItemSprite());
  tower->SetSelectedSkin(skin);
}

void TowerSkinPanel::ClosePanel() {
  if (quitSound) quitSound->Play();
  gameObject().SetActive(false);
}

}  // namespace Kestrow::UI
