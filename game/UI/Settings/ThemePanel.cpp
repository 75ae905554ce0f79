/*
 * Browses the themes and puts the one shown into the scene. Forward and back compute a wrapped
 * index and hand it to Show, which swaps the preview and caption and updates themeIndex, theme and
 * activeImage together. ApplyChanges reads all three, so they have to describe the same theme.
 * Awake looks up the scene objects that ApplyChanges writes to, and a missing one skips its own
 * part of the work.
 */
#include "game/UI/Settings/ThemePanel.h"

#include "engine/core/Scene.h"
#include "game/BackgroundData.h"
#include "game/Item/ItemSO.h"
#include "game/Sound/AudioManager.h"
#include "game/Theme/ThemeSettings.h"
#include "game/UI/Settings/SettingsPanel.h"

namespace Kestrow::Settings {

using engine::GameObject;

void ThemePanel::DeclareFields(engine::Fields<ThemePanel>& f) {
  f.Add("backgroundData", &ThemePanel::backgroundData);
  f.Add("forwardButton", &ThemePanel::forwardButton);
  f.Add("backButton", &ThemePanel::backButton);
  f.Add("applyChangeButton", &ThemePanel::applyChangeButton);
  f.Add("quitButton", &ThemePanel::quitButton);
  f.Add("forestImage", &ThemePanel::forestImage);
  f.Add("darkImage", &ThemePanel::darkImage);
  f.Add("snowImage", &ThemePanel::snowImage);
  f.Add("sugarImage", &ThemePanel::sugarImage);
  f.Add("forestText", &ThemePanel::forestText);
  f.Add("darkText", &ThemePanel::darkText);
  f.Add("snowText", &ThemePanel::snowText);
  f.Add("sugarText", &ThemePanel::sugarText);
  f.Add("changeText", &ThemePanel::changeText);
}

void ThemePanel::Awake() {
  engine::Scene& s = scene();
  if (GameObject* picture = s.FindWithTag("BackgroundImage")) backgroundImage = picture->GetComponent<engine::SpriteRenderer>();
  if (GameObject* tower = s.FindWithTag("Tower")) towerSprite = tower->GetComponent<engine::SpriteRenderer>();
  if (auto* audio = s.FindObjectOfType<Sound::AudioManager>(true)) {
    buttonSound = audio->positiveSound;
    quitSound = audio->negativeSound;
  }
  settingsPanel = s.FindObjectOfType<SettingsPanel>(true);
}

void ThemePanel::OnEnable() {
  if (changeText) changeText->gameObject().SetActive(true);
}

void ThemePanel::Start() {
  // Matches the initial themeIndex of 0, so applying before any browsing has a picture to copy.
  activeImage = forestImage;
  if (forwardButton) forwardButton->onClick.Subscribe(*this, [this] { ForwardProcess(); });
  if (backButton) backButton->onClick.Subscribe(*this, [this] { BackProcess(); });
  if (applyChangeButton) applyChangeButton->onClick.Subscribe(*this, [this] { ApplyChanges(); });
  if (quitButton) quitButton->onClick.Subscribe(*this, [this] { QuitPanel(); });
}

engine::Image* ThemePanel::ImageAt(int index) const {
  // The order has to follow ThemeType, because Show uses one index for the picture, the caption
  // and the cast to ThemeType. The range check below uses kThemeCount, so a higher count needs
  // more entries here and in TextAt.
  const engine::Handle<engine::Image>* images[] = {&forestImage, &darkImage, &snowImage, &sugarImage};
  return index >= 0 && index < Theme::kThemeCount ? images[index]->get() : nullptr;
}

engine::Text* ThemePanel::TextAt(int index) const {
  const engine::Handle<engine::Text>* texts[] = {&forestText, &darkText, &snowText, &sugarText};
  return index >= 0 && index < Theme::kThemeCount ? texts[index]->get() : nullptr;
}

void ThemePanel::Show(int index) {
  if (buttonSound) buttonSound->Play();
  // themeIndex still names the previous theme here, so its picture and caption must be hidden
  // before the new index is stored.
  if (engine::Image* image = ImageAt(themeIndex)) image->gameObject().SetActive(false);
  if (engine::Text* text = TextAt(themeIndex)) text->gameObject().SetActive(false);
  themeIndex = index;
  theme = Theme::ThemeType(index);
  activeImage = ImageAt(index);
  if (activeImage) activeImage->gameObject().SetActive(true);
  if (engine::Text* text = TextAt(index)) text->gameObject().SetActive(true);
}

void ThemePanel::ForwardProcess() { Show((themeIndex + 1) % Theme::kThemeCount); }

// Adding the count before subtracting keeps the left side from going negative: with four themes,
// index 0 gives (0 + 4 - 1) % 4 = 3, while -1 % 4 would be -1 in C++.
void ThemePanel::BackProcess() { Show((themeIndex + Theme::kThemeCount - 1) % Theme::kThemeCount); }

int ThemePanel::SelectIndex() const {
  const int index = int(theme);
  return index >= 0 && index < Theme::kThemeCount ? index : 0;
}

// ThemePanel does not implement IOptionsEnforcer, so its own button calls this and
// SettingsPanel::ChangePreferences does not.
void ThemePanel::ApplyChanges() {
  if (auto* settings = scene().FindObjectOfType<Theme::ThemeSettings>(true)) settings->SetActiveTheme(theme);
  // A theme without data or without a towerSkin leaves the tower's sprite unchanged, and the
  // background below is still replaced.
  if (themeIndex != 0 && towerSprite && backgroundData)
    if (const auto* data = backgroundData->GetTheme(SelectIndex()); data && data->towerSkin)
      towerSprite->sprite = data->towerSkin->GetItemSprite();
  // The preview's own sprite becomes the background, so the two pictures are the same asset.
  if (backgroundImage && activeImage) backgroundImage->sprite = activeImage->sprite;
}

void ThemePanel::QuitPanel() {
  if (quitSound) quitSound->Play();
  gameObject().SetActive(false);
}

}  // namespace Kestrow::Settings
