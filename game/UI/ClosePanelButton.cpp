/*
 * Looks up the close sound first, then wires a click that plays it and deactivates this
 * component's own object; an unset button wires nothing.
 */
#include "game/UI/ClosePanelButton.h"

#include "engine/core/Scene.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::UI {

void ClosePanelButton::Awake() {
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true))
    if (!quitSound) quitSound = audio->GetNegativeSound();
}

void ClosePanelButton::Start() {
  if (!closeButton) return;
  closeButton->onClick.Subscribe(*this, [this] {
    if (quitSound) quitSound->Play();
    gameObject().SetActive(false);
  });
}

}  // namespace Kestrow::UI
