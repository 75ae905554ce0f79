#include "game/UI/AutoStartWave.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/UI/UIControl.h"

namespace Kestrow::UI {

void AutoStartWave::Awake() {
  engine::KeyValueStore& store = engine::DefaultKeyValueStore();
  int stored = store.HasKey(kKey) ? store.GetInt(kKey, 0) : 0;
  if (stored != 0 && stored != 1) {
    engine::LogWarning("AutoStartWave: stored \"", kKey, "\" ", stored, " is neither 0 nor 1; the switch stays off");
    stored = 0;
  }
  on_ = stored == 1;
  controller_ = GetComponent<Core::ShowHideGameobjects>();
}

void AutoStartWave::Start() {
  if (!subscribed_ && button) {
    button->onClick.Subscribe(*this, [this] { SetOn(!on_); });
    subscribed_ = true;
  }
  if (engine::GameObject* canvas = scene().FindWithTag("GameCanvas")) hud_ = canvas->GetComponent<UIControl>();
  RefreshLabel();
}

void AutoStartWave::SetOn(bool on) {
  on_ = on;
  engine::DefaultKeyValueStore().SetInt(kKey, on ? 1 : 0);
  // Switched on in the menu (the options panel): the player is busy there; the next return starts it.
  countdown_ = -1;
  RefreshLabel();
}

void AutoStartWave::Update() {
  RefreshLabel();
  Core::ShowHideGameobjects* game = controller_.get();
  if (!game) return;
  bool inMenu = game->isInMenu && game->isSaveable;
  if (inMenu && !wasInMenu_ && on_) countdown_ = delay;  // the menu is back after a battle
  wasInMenu_ = inMenu;
  if (countdown_ < 0) return;
  const engine::Input& input = scene().System<engine::Input>();
  if (!inMenu || !on_ || input.touchCount() > 0 || input.anyKeyDown()) {
    countdown_ = -1;  // the player took over (or a battle began some other way)
    return;
  }
  UIControl* hud = hud_.get();
  if (hud && !hud->isClickable) return;  // a reward box waits: held until it is opened
  countdown_ -= time().deltaTime;
  if (countdown_ > 0) return;
  countdown_ = -1;
  if (hud) hud->StartGame();
}

void AutoStartWave::RefreshLabel() {
  if (!label) return;
  auto* language = GetComponent<Core::LanguageSettings>();
  bool turkish = language && language->language == Languages::Turkish;
  const char* text = turkish ? (on_ ? "Otomatik dalga: A\u00c7IK" : "Otomatik dalga: KAPALI")
                             : (on_ ? "Auto-start waves: ON" : "Auto-start waves: OFF");
  if (label->text != text) label->text = text;
}

}  // namespace Kestrow::UI
