#include "game/UI/ShopPanel.h"

#include "engine/core/Scene.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::UI {

using Core::CharacterButtonControl;

void ShopPanel::DeclareFields(engine::Fields<ShopPanel>& f) {
  f.Add("quitShopButton", &ShopPanel::quitShopButton);
  f.Add("content", &ShopPanel::content);
}

void ShopPanel::Awake() {
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) quitSound = audio->negativeSound;
}

void ShopPanel::Start() {
  if (quitShopButton) quitShopButton->onClick.Subscribe(*this, [this] { QuitShopPanel(); });
}

void ShopPanel::ButtonToAddCharacter(CharacterButtonControl& newButtonToAddCharacter) {
  if (CharacterButtonControl* previous = buttonToAddCharacter.get()) MakeButtonDefault(*previous);
  buttonToAddCharacter = newButtonToAddCharacter;
  newButtonToAddCharacter.SetImageColor({0, 0, 1, CharacterButtonControl::kDefaultAlpha});
}

CharacterButtonControl* ShopPanel::GetButtonToAddCharacter() const { return buttonToAddCharacter.get(); }

void ShopPanel::QuitShopPanel() {
  if (quitSound) quitSound->Play();
  if (CharacterButtonControl* target = buttonToAddCharacter.get()) MakeButtonDefault(*target);
  gameObject().SetActive(false);
}

void ShopPanel::MakeButtonDefault(CharacterButtonControl& button) {
  button.SetImageColor({1, 1, 1, CharacterButtonControl::kDefaultAlpha});
}

}  // namespace Kestrow::UI
