#pragma once
// DelayedClickTargeting: the touch aiming of a manual ability in battle. While it runs the
// game is in ability mode (other manual abilities wait) and the cancel button shows. The
// touch that pressed the slot button is lifted first; then the player drags a finger
// anywhere once it has touched the aiming zone, the marker follows inside its limits, and
// lifting the finger fires at the marker. Sliding onto the cancel button cancels at once,
// and so does lifting the finger there. A battle that ends while aiming ends it unpaid.
//
// With the controller's isInEditor switch the pointer aims instead: the marker follows the
// mouse over the aiming layers and a click fires.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Ability/TargetingStrategy.h"
#include "game/Combat/TargetingShape.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Ability {

class DelayedClickTargeting : public TargetingStrategy {
 public:
  // The aiming zone: where a touch counts as aiming (world units, bounds inclusive).
  static constexpr float boundaryMinX = -2.62f, boundaryMaxX = 14.35f;
  static constexpr float boundaryMinY = -5.55f, boundaryMaxY = 0.29f;
  // Where the battle screen's cancel button sits.
  static constexpr float cancelMinX = -13, cancelMaxX = -10.25f;
  static constexpr float cancelMinY = 3.72f, cancelMaxY = 6.47f;
  static constexpr engine::Vec2 kMarkerStart{3.96f, -2.43f};

  struct TargetingType {
    TargetingShape targetingShape = TargetingShape::Circle;
    float width = 0;  // box size
    float height = 0;
    float areaAffectRadius = 2.5f;  // circle radius
    engine::Vec2 tolerance;         // added to the box's centre

    static void DeclareFields(engine::Fields<TargetingType>& f) {
      f.Add("targetingShape", &TargetingType::targetingShape);
      f.Add("width", &TargetingType::width);
      f.Add("height", &TargetingType::height);
      f.Add("areaAffectRadius", &TargetingType::areaAffectRadius);
      f.Add("tolerance", &TargetingType::tolerance);
    }
  };

  TargetingType targetingType;
  std::vector<std::string> layerMask;  // layers the pointer ray hits in pointer mode
  engine::Handle<engine::GameObject> targetingPrefab;  // the marker template
  bool isSpellCircle = true;  // the marker and its first child show at twice their size
  float minY = -5.55f, maxY = 0.29f;  // where the marker may go
  float maxX = 14.35f, minX = -4.46f;

  engine::Handle<engine::GameObject> targetingPrefabInstance;  // the marker of the running aim

  static void DeclareFields(engine::Fields<DelayedClickTargeting>& f);

  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override;

  void CloseAbilityMode(Core::ShowHideGameobjects* gameController, float areaAffectRadius);
  void ResetTargetingPrefab(float areaAffectRadius);
  bool IsInArea(engine::Vec2 touchPosition) const;
  bool IsInCancelButton(engine::Vec2 touchPosition) const;
  engine::Vec2 ConfigureBoundary(engine::Vec2 touchPosition) const;

 private:
  engine::Routine Aim(AbilityDataPtr data, std::function<void()> finished,
                      engine::Handle<Core::ShowHideGameobjects> controller);
  engine::Routine AimWithPointer(AbilityDataPtr data, std::function<void()> finished,
                                 engine::Handle<Core::ShowHideGameobjects> controller);
  // The start of every aim: ability mode on, the aim's shape into the use, the cancel button
  // and the marker shown.
  void EnterAbilityMode(AbilityData& data, Core::ShowHideGameobjects* controller);
  // The player cancelled: the use is marked so and ability mode closes, unpaid.
  void CancelAim(AbilityData& data, Core::ShowHideGameobjects* controller);
  void ShowMarker(engine::Scene& scene);
  void MoveMarker(engine::Vec2 point);
  // Fires at `markerPoint`: the aimed point and the targets in the aimed area.
  void Fire(AbilityData& data, engine::Vec2 markerPoint) const;
};

}  // namespace Kestrow::Ability
