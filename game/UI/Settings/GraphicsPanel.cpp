/*
 * Keeps the player's graphics choices in members until ApplyChanges writes them out. OnEnable
 * refreshes the display, taking frame rate and hit flash from the store; Start also reads the
 * stored divisor and wires the buttons. The button handlers play a sound and change only members
 * and display. Quality and divisor are linked through SetQualityText, which derives the second
 * from the first, so code that changes graphicQuality must call it afterwards.
 */
#include "game/UI/Settings/GraphicsPanel.h"

#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/GraphicController.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::Settings {

namespace {

// The stored number when it is one of `allowed`; else `fallback`, logged and written back so the
// file is sound again.
int ReadChecked(const char* key, std::initializer_list<int> allowed, int fallback) {
  engine::KeyValueStore& store = engine::DefaultKeyValueStore();
  // A missing key skips the warning but is also filled with the fallback. A stored frame rate of
  // 75 matches none of 30, 60, 90 and 120, so it is logged, overwritten with 60 and returned as
  // 60.
  if (store.HasKey(key)) {
    const int stored = store.GetInt(key, fallback);
    for (int value : allowed)
      if (stored == value) return stored;
    engine::LogWarning("Settings: \"", key, "\" = ", stored, " is not a choice the game offers; using ", fallback);
  }
  store.SetInt(key, fallback);
  return fallback;
}

}  // namespace

void GraphicsPanel::DeclareFields(engine::Fields<GraphicsPanel>& f) {
  f.Add("qualityText", &GraphicsPanel::qualityText);
  f.Add("fpsText", &GraphicsPanel::fpsText);
  f.Add("plusButtonQuality", &GraphicsPanel::plusButtonQuality);
  f.Add("minusButtonQuality", &GraphicsPanel::minusButtonQuality);
  f.Add("plusButtonFPS", &GraphicsPanel::plusButtonFPS);
  f.Add("minusButtonFPS", &GraphicsPanel::minusButtonFPS);
  f.Add("positiveHitEffect", &GraphicsPanel::positiveHitEffect);
  f.Add("negativeHitEffect", &GraphicsPanel::negativeHitEffect);
}

// Each of the three handles may stay empty; later code tests them before use.
void GraphicsPanel::Awake() {
  engine::Scene& s = scene();
  if (engine::GameObject* controller = s.FindWithTag("GameController"))
    gameController = controller->GetComponent<Core::ShowHideGameobjects>();
  if (auto* audio = s.FindObjectOfType<Sound::AudioManager>(true)) buttonSound = audio->positiveSound;
  languageSettings = s.FindObjectOfType<Core::LanguageSettings>(true);
}

// Reading the frame rate again drops a step that was never applied, while graphicQuality is not
// reloaded and keeps its unapplied choice.
void GraphicsPanel::OnEnable() {
  SetQualityText();
  ReadFrameRate();
  ShowStoredHitEffect();
}

void GraphicsPanel::Start() {
  ReadDivisor();
  ReadFrameRate();
  if (plusButtonQuality) plusButtonQuality->onClick.Subscribe(*this, [this] { IncreaseQuality(); });
  if (minusButtonQuality) minusButtonQuality->onClick.Subscribe(*this, [this] { DecreaseQuality(); });
  if (plusButtonFPS) plusButtonFPS->onClick.Subscribe(*this, [this] { IncreaseFPS(); });
  if (minusButtonFPS) minusButtonFPS->onClick.Subscribe(*this, [this] { DecreaseFPS(); });
  // The button on show stands for the present state, so pressing the positive one turns flashes
  // off, and the other way round.
  if (positiveHitEffect) positiveHitEffect->onClick.Subscribe(*this, [this] { MakeHitEffectNegative(); });
  if (negativeHitEffect) negativeHitEffect->onClick.Subscribe(*this, [this] { MakeHitEffectPositive(); });
}

void GraphicsPanel::ReadDivisor() { graphicResolutionRate = ReadChecked(kResolutionRateKey, {1, 2, 3}, kDefaultResolutionRate); }

// After this the number on show is one of the four allowed, whatever the store held.
void GraphicsPanel::ReadFrameRate() {
  targetFPS = ReadChecked(kFpsKey, {30, 60, 90, 120}, kDefaultFps);
  if (fpsText) fpsText->text = std::to_string(targetFPS);
}

void GraphicsPanel::ShowStoredHitEffect() {
  engine::KeyValueStore& store = engine::DefaultKeyValueStore();
  if (!store.HasKey(kHitEffectKey)) {
    isEffectAvailable = true;
    return;
  }
  // The flag too, not only the buttons: an apply made for another setting writes the flag back,
  // and would otherwise turn stored-off flashes on again. Only "false" is off, as for the units.
  isEffectAvailable = store.GetString(kHitEffectKey) != "false";
  ShowHitEffect(isEffectAvailable);
}

// The two buttons get opposite values, so at most one of them is on show.
void GraphicsPanel::ShowHitEffect(bool on) {
  if (positiveHitEffect) positiveHitEffect->gameObject().SetActive(on);
  if (negativeHitEffect) negativeHitEffect->gameObject().SetActive(!on);
}

void GraphicsPanel::PlaySound() {
  if (buttonSound) buttonSound->Play();
}

// A lower quality means a larger divisor: Low gives 3, while High falls to the default and gives
// 1.
int GraphicsPanel::DivisorOf(GraphicQuality graphicQuality) {
  switch (graphicQuality) {
    case GraphicQuality::Low: return 3;
    case GraphicQuality::Medium: return 2;
    default: return 1;
  }
}

// A language other than Turkish gets the English names. The return after the switch covers a value
// outside the three enumerators.
std::string GraphicsPanel::ConvertText(GraphicQuality graphicQuality, UI::Languages language) {
  const bool turkish = language == UI::Languages::Turkish;
  switch (graphicQuality) {
    case GraphicQuality::Low: return turkish ? "DÜŞÜK" : "LOW";
    case GraphicQuality::Medium: return turkish ? "ORTA" : "MEDIUM";
    case GraphicQuality::High: return turkish ? "YÜKSEK" : "HIGH";
  }
  return "HIGH";
}

void GraphicsPanel::SetQualityText() {
  graphicResolutionRate = DivisorOf(graphicQuality);
  const UI::Languages language = languageSettings ? languageSettings->GetCurrentLanguage() : Core::CurrentLanguage();
  if (qualityText) qualityText->text = ConvertText(graphicQuality, language);
}

// The steps wrap round: from High, with divisor 1, a press gives Low, and SetQualityText raises
// the divisor to 3.
void GraphicsPanel::IncreaseQuality() {
  PlaySound();
  graphicQuality = graphicQuality == GraphicQuality::Low      ? GraphicQuality::Medium
                   : graphicQuality == GraphicQuality::Medium ? GraphicQuality::High
                                                              : GraphicQuality::Low;
  SetQualityText();
}

void GraphicsPanel::DecreaseQuality() {
  PlaySound();
  graphicQuality = graphicQuality == GraphicQuality::Low      ? GraphicQuality::High
                   : graphicQuality == GraphicQuality::Medium ? GraphicQuality::Low
                                                              : GraphicQuality::Medium;
  SetQualityText();
}

// Each case leads to a value ReadChecked accepts, so a new cap must be added here, in DecreaseFPS
// and in the list in ReadFrameRate.
void GraphicsPanel::IncreaseFPS() {
  PlaySound();
  switch (targetFPS) {
    case 60: targetFPS = 90; break;
    case 90: targetFPS = 120; break;
    case 120: targetFPS = 30; break;
    default: targetFPS = 60; break;  // 30, and anything else
  }
  if (fpsText) fpsText->text = std::to_string(targetFPS);
}

void GraphicsPanel::DecreaseFPS() {
  PlaySound();
  switch (targetFPS) {
    case 60: targetFPS = 30; break;
    case 90: targetFPS = 60; break;
    case 120: targetFPS = 90; break;
    default: targetFPS = 120; break;  // 30, and anything else
  }
  if (fpsText) fpsText->text = std::to_string(targetFPS);
}

void GraphicsPanel::MakeHitEffectNegative() {
  PlaySound();
  isEffectAvailable = false;
  ShowHitEffect(false);
}

void GraphicsPanel::MakeHitEffectPositive() {
  PlaySound();
  isEffectAvailable = true;
  ShowHitEffect(true);
}

// The store is written before the controller is looked for, so the choices are kept even when the
// warning below is logged.
void GraphicsPanel::ApplyChanges() {
  engine::KeyValueStore& store = engine::DefaultKeyValueStore();
  store.SetInt(kResolutionRateKey, graphicResolutionRate);
  store.SetInt(kFpsKey, targetFPS);
  Core::GraphicController* graphics = gameController ? gameController->GetComponent<Core::GraphicController>() : nullptr;
  if (graphics) {
    graphics->SetResolution(graphicResolutionRate);
    graphics->SetFrame(targetFPS);
  } else {
    engine::LogWarning("GraphicsPanel: no GraphicController on the controller; resolution and frame rate unchanged");
  }
  // The spelling must match ShowStoredHitEffect, which compares with "false"; a different word for
  // off would be read back as on.
  store.SetString(kHitEffectKey, isEffectAvailable ? "true" : "false");
  SetQualityText();
}

}  // namespace Kestrow::Settings
