#pragma once
// NextWavePreview: the menu's look at the wave the start button will begin: its number, the
// pictures of its enemy kinds, a star on a kind that may come as a mini-boss, the boss of a
// boss wave, and from the wave-pass panel's first wave the note that a pass may be offered.
// It reads the controller's wave index and spawner table each time the index changes
// (WavePreview: no random draw, nothing run). The icons are authored slots, filled in order.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::UI {

class NextWavePreview : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Text> title;     // "NEXT: WAVE 5"
  engine::Handle<engine::Text> passNote;  // shown from the wave-pass panel's first wave on
  // Each slot holds the children "Icon" (Image) and "Badge" (Text: "★" for a mini-boss, "BOSS").
  std::vector<engine::Handle<engine::GameObject>> slots;

  static void DeclareFields(engine::Fields<NextWavePreview>& f) {
    f.Add("title", &NextWavePreview::title);
    f.Add("passNote", &NextWavePreview::passNote);
    f.Add("slots", &NextWavePreview::slots);
  }

  void Update() override;
  void Refresh();

 private:
  // The controller, found once: Update asks it every frame.
  Core::ShowHideGameobjects* Controller();

  engine::Handle<Core::ShowHideGameobjects> controller_;
  int shownIndex_ = -1;
  bool shownTurkish_ = false;
};

}  // namespace Kestrow::UI
