/*
 * Draws the coming wave into a row of icon slots. Update compares the controller's wave index and
 * language with the pair last drawn and calls Refresh on a difference. Refresh records the new
 * pair, asks PreviewWave for the contents, then writes title, note and slots. The slots go to the
 * boss, the enemy kinds and the car in that order, and the rest are switched off.
 */
#include "game/UI/NextWavePreview.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Spawner/WavePreview.h"
#include "game/Theme/ThemeSettings.h"
#include "game/UI/WawePassPanel.h"

namespace Kestrow::UI {

namespace {

// A missing controller or language component counts as not Turkish, which gives the English texts.
bool IsTurkish(const Core::ShowHideGameobjects* controller) {
  auto* language = controller ? controller->GetComponent<Core::LanguageSettings>() : nullptr;
  return language && language->language == Languages::Turkish;
}

// badge must not be null, since its first character is read; an empty string hides the badge. A
// slot that lacks one of the two children is filled without it.
void Fill(engine::GameObject& slot, const std::string& sprite, const char* badge) {
  slot.SetActive(true);
  if (engine::Transform* icon = slot.transform().Find("Icon"))
    if (auto* image = icon->gameObject().GetComponent<engine::Image>()) {
      image->sprite = sprite;
      // A boss not yet drawn shows as a dark outline of the slot's own picture.
      image->color = sprite.empty() ? engine::Color{0.17f, 0.13f, 0.2f, 0.6f} : engine::Color::White();
    }
  if (engine::Transform* mark = slot.transform().Find("Badge")) {
    mark->gameObject().SetActive(badge[0] != '\0');
    if (auto* text = mark->gameObject().GetComponent<engine::Text>()) text->text = badge;
  }
}

}  // namespace

Core::ShowHideGameobjects* NextWavePreview::Controller() {
  if (!controller_)
    if (engine::GameObject* o = scene().FindWithTag("GameController"))
      controller_ = o->GetComponent<Core::ShowHideGameobjects>();
  return controller_.get();
}

void NextWavePreview::Update() {
  Core::ShowHideGameobjects* controller = Controller();
  if (!controller) return;
  // Cheap to test every frame; the preview itself is read only when the wave or language changes.
  if (controller->currentEnemySpawnerIndex == shownIndex_ && IsTurkish(controller) == shownTurkish_) return;
  Refresh();
}

void NextWavePreview::Refresh() {
  Core::ShowHideGameobjects* controller = Controller();
  if (!controller || !controller->spawnerData) return;
  // Recorded only past the guard above: while there is no spawner data the old pair stays, and
  // Update tries again next frame.
  shownIndex_ = controller->currentEnemySpawnerIndex;
  shownTurkish_ = IsTurkish(controller);
  auto* theme = controller->GetComponent<Theme::ThemeSettings>();
  std::vector<engine::Handle<engine::GameObject>> bosses;
  if (theme) bosses = theme->BossTemplates();
  int minLevel = controller->wawePassPanel ? controller->wawePassPanel->minLevelToPass : 20;
  Spawner::WavePreview preview = Spawner::PreviewWave(*controller->spawnerData, shownIndex_, bosses, minLevel);

  std::string wave = std::to_string(preview.wave);
  if (title) title->text = shownTurkish_ ? "SIRADAK\u0130: DALGA " + wave : "NEXT: WAVE " + wave;
  if (passNote) {
    passNote->gameObject().SetActive(preview.passMayBeOffered);
    passNote->text = shownTurkish_ ? "Dalga ge\u00e7i\u015fi: 5, 10 ya da 15 dalga tek sava\u015fta"
                                   : "Wave pass: 5, 10 or 15 waves in one battle";
  }
  // take hands out the slots in order, passing over empty handles, and gives null once they run
  // out, so surplus pictures are dropped. With six usable slots, a boss, two kinds and a car take
  // slots 0 to 3, and the last loop switches off 4 and 5.
  size_t next = 0;
  auto take = [&]() -> engine::GameObject* {
    while (next < slots.size() && !slots[next]) ++next;
    return next < slots.size() ? slots[next++].get() : nullptr;
  };
  // The boss first: it is what a boss wave is about.
  if (preview.hasBoss)
    if (engine::GameObject* slot = take()) Fill(*slot, preview.bossSprite, shownTurkish_ ? "PATRON" : "BOSS");
  for (const Spawner::PreviewKind& kind : preview.kinds)
    if (engine::GameObject* slot = take()) Fill(*slot, kind.sprite, kind.mayBeMiniBoss ? "\u2605" : "");
  if (preview.mayHaveCar)
    if (engine::GameObject* slot = take()) Fill(*slot, preview.carSprite, "\u2605");
  while (engine::GameObject* slot = take()) slot->SetActive(false);
}

}  // namespace Kestrow::UI
