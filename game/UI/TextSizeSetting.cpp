/*
 * One percentage runs from the store to the UI scale and the label. Awake reads it and applies it,
 * and a click goes through Next to SetPercent, which applies, stores and shows the new size.
 * RefreshLabel may be called at any rate, since it compares with what it last wrote before
 * building a string.
 */
#include "game/UI/TextSizeSetting.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/Core/LanguageSettings.h"

namespace Kestrow::UI {

namespace {
bool IsOffered(int percent) {
  const auto& sizes = TextSizeSetting::kSizes;
  return std::find(std::begin(sizes), std::end(sizes), percent) != std::end(sizes);
}
}  // namespace

void TextSizeSetting::Awake() {
  engine::KeyValueStore& store = engine::DefaultKeyValueStore();
  int stored = store.HasKey(kKey) ? store.GetInt(kKey, 100) : 100;
  // A stored 110, for example, is replaced in memory only; the store keeps it until SetPercent
  // next writes.
  if (!IsOffered(stored)) {
    engine::LogWarning("TextSizeSetting: stored \"", kKey, "\" ", stored, " is not 100, 125 or 150; using 100");
    stored = 100;
  }
  percent_ = stored;
  // The float divisor matters: 125 gives 1.25, where integer division would give 1.
  scene().System<engine::UiSystem>().SetTextScale(float(percent_) / 100.0f);
}

void TextSizeSetting::Start() {
  // The flag is set only once a button was there, so a Start without one can be followed by one
  // that subscribes.
  if (!subscribed_ && button) {
    button->onClick.Subscribe(*this, [this] { Next(); });
    subscribed_ = true;
  }
  RefreshLabel();
}

// The language can change while the options are open.
void TextSizeSetting::Update() { RefreshLabel(); }

bool TextSizeSetting::SetPercent(int percent) {
  if (!IsOffered(percent)) return false;
  percent_ = percent;
  scene().System<engine::UiSystem>().SetTextScale(float(percent_) / 100.0f);
  engine::DefaultKeyValueStore().SetInt(kKey, percent_);
  RefreshLabel();
  return true;
}

void TextSizeSetting::Next() {
  // 100 goes to 125, and 150 wraps to 100. The test for the end comes first, so at + 1 is formed
  // only from a found element.
  const int* at = std::find(std::begin(kSizes), std::end(kSizes), percent_);
  SetPercent(at == std::end(kSizes) || at + 1 == std::end(kSizes) ? kSizes[0] : *(at + 1));
}

void TextSizeSetting::RefreshLabel() {
  if (!label) return;
  auto* language = GetComponent<Core::LanguageSettings>();
  bool turkish = language && language->language == Languages::Turkish;
  // shownPercent_ starts at -1, which no size equals, so the first call with a label gets past
  // this check.
  if (percent_ == shownPercent_ && turkish == shownTurkish_) return;
  shownPercent_ = percent_;
  shownTurkish_ = turkish;
  // Turkish writes the percent sign before the number.
  std::string text = turkish ? "Yaz\u0131 boyutu %" + std::to_string(percent_)
                             : "Text size " + std::to_string(percent_) + " %";
  if (label->text != text) label->text = text;
}

}  // namespace Kestrow::UI
