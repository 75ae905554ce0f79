#pragma once
// Transparency and interactivity for a whole branch of UI: `alpha` multiplies into every
// element below (a screen fade, a panel fading in); without `interactable` the buttons
// and sliders below ignore touches; without `blocksRaycasts` touches pass through the
// branch to whatever is behind it.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void DeclareFields(Fields<CanvasGroup>& f) {
    f.Add("alpha", &CanvasGroup::alpha);
    f.Add("interactable", &CanvasGroup::interactable);
    f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }
};

}  // namespace engine
