#pragma once
// TextSizeSetting: the player's text size, 100, 125 or 150 %, kept in the key-value store as
// "textSize" and applied to every UI text of the scene (UiSystem's text scale; each text still
// shrinks to fit its frame). It lives on the always-active controller object, so the size holds
// from the first frame; its button and label sit in the options panel, one touch going to the
// next size.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrow::UI {

class TextSizeSetting : public engine::Component {
 public:
  static constexpr int kSizes[] = {100, 125, 150};  // percent
  static constexpr const char* kKey = "textSize";

  // ---- authored ----
  engine::Handle<engine::Button> button;  // the next size on each touch
  engine::Handle<engine::Text> label;     // "Text size 125 %"

  static void DeclareFields(engine::Fields<TextSizeSetting>& f) {
    f.Add("button", &TextSizeSetting::button);
    f.Add("label", &TextSizeSetting::label);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  int percent() const { return percent_; }
  // Applies and stores one of kSizes; any other value is refused.
  bool SetPercent(int percent);
  void Next();

 private:
  void RefreshLabel();

  int percent_ = 100;
  bool subscribed_ = false;
  // What the label shows now: it is rebuilt only when one of them changes.
  int shownPercent_ = -1;
  bool shownTurkish_ = false;
};

}  // namespace Kestrow::UI
