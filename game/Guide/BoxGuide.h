#pragma once
// BoxGuide: the hint on a new game's first reward box. When a box comes to rest on the field
// in the menu, a hand points at it (`handPosition` above the box, world units) until the box
// is touched: the box's button closes the guide, which then goes for good. In a game that is
// not new it removes itself at once.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Guide {

class BoxGuide : public engine::Component {
 public:
  static constexpr float kLookSeconds = 5;  // how long after a battle a box may take to land

  // ---- authored ----
  engine::Handle<engine::GameObject> handArrow;
  engine::Vec2 handPosition{0, 1.4f};

  // ---- found ----
  engine::Handle<Core::ShowHideGameobjects> gameController;

  static void DeclareFields(engine::Fields<BoxGuide>& f) {
    f.Add("handArrow", &BoxGuide::handArrow);
    f.Add("handPosition", &BoxGuide::handPosition);
  }

  void Awake() override;
  void Start() override;

  // The box was touched: the hook goes, and so does the guide.
  void CloseGuide();

 private:
  engine::Routine WatchForBox();

  engine::Handle<engine::Button> boxButton_;
  engine::EventSubscription closeHook_ = 0;
};

}  // namespace Kestrow::Guide
