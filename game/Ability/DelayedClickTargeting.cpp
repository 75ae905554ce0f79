/*
 * Runs one aim as a routine, from entering ability mode to a shot, a cancel or the end of the
 * battle. StartTargeting picks the finger loop or the mouse loop. On each pass both check that
 * game mode still holds, then test for a cancel, and only then move the marker. Fire writes the
 * aimed point and targets into the use, and finished is called once ability mode has closed; the
 * other endings leave it uncalled. The marker handle lives on the asset itself, while the rest of
 * an aim's progress stays in its routine.
 */
#include "game/Ability/DelayedClickTargeting.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Ability/PointerAim.h"
#include "game/Ability/SceneLookups.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

namespace {

// The fixed cancel zone is where the cancel button sat on the phone the battle screen was first
// laid out for; on a screen of another shape it can lie past the edge. The button as it is
// actually shown cancels as well.
bool OnShownCancelButton(const Core::ShowHideGameobjects* controller, engine::Vec2 screen) {
  // Works in screen coordinates, unlike IsInCancelButton, which takes world units. A missing
  // controller, a missing button or a hidden one counts as not touched.
  const engine::Button* button = controller ? controller->cancelAbilityButton.get() : nullptr;
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  const auto* rect = button->GetComponent<engine::RectTransform>();
  return rect && rect->ScreenRect().Contains(screen);
}

}  // namespace

void DelayedClickTargeting::DeclareFields(engine::Fields<DelayedClickTargeting>& f) {
  f.Add("targetingType", &DelayedClickTargeting::targetingType);
  f.Add("layerMask", &DelayedClickTargeting::layerMask);
  f.Add("targetingPrefab", &DelayedClickTargeting::targetingPrefab);
  f.Add("isSpellCircle", &DelayedClickTargeting::isSpellCircle);
  f.Add("minY", &DelayedClickTargeting::minY);
  f.Add("maxY", &DelayedClickTargeting::maxY);
  f.Add("maxX", &DelayedClickTargeting::maxX);
  f.Add("minX", &DelayedClickTargeting::minX);
}

void DelayedClickTargeting::StartTargeting(AbilityDataPtr data, std::function<void()> finished) {
  engine::GameObject* user = data->GetUser();
  engine::Component* host = user ? RoutineHost(*user) : nullptr;
  // With no user or no host to run the routine, the use stops here: ability mode is never entered
  // and finished is not called.
  if (!host) return;
  engine::Handle<Core::ShowHideGameobjects> controller = FindGameController(data->scene());
  // A missing controller selects the finger loop, which closes again on its first pass because it
  // needs a live controller to go on.
  bool pointerMode = controller && controller->IsInEditor();
  host->StartRoutine(pointerMode ? AimWithPointer(std::move(data), std::move(finished), controller)
                                 : Aim(std::move(data), std::move(finished), controller));
}

bool DelayedClickTargeting::IsInArea(engine::Vec2 p) const {
  return p.x >= boundaryMinX && p.x <= boundaryMaxX && p.y >= boundaryMinY && p.y <= boundaryMaxY;
}

bool DelayedClickTargeting::IsInCancelButton(engine::Vec2 p) const {
  return p.x >= cancelMinX && p.x <= cancelMaxX && p.y >= cancelMinY && p.y <= cancelMaxY;
}

// Clamps each axis on its own, so the marker slides along an edge while the finger is beyond it.
// With the default limits a finger at (-6, 1) puts the marker at (-4.46, 0.29).
engine::Vec2 DelayedClickTargeting::ConfigureBoundary(engine::Vec2 p) const {
  return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY)};
}

// Shared ending of shot, cancel and lost battle. The controller may be gone by then, but the
// marker still has to be removed.
void DelayedClickTargeting::CloseAbilityMode(Core::ShowHideGameobjects* gameController, float areaAffectRadius) {
  if (gameController) {
    gameController->SetCancelAbilityButton(false);
    gameController->SetAbilityMode(false);
  }
  ResetTargetingPrefab(areaAffectRadius);
}

// Can be called with no marker up: it then only clears the handle. The radius argument has no
// influence.
void DelayedClickTargeting::ResetTargetingPrefab(float) {
  if (engine::GameObject* marker = targetingPrefabInstance.get()) marker->scene().Destroy(*marker);
  targetingPrefabInstance.reset();
}

void DelayedClickTargeting::ShowMarker(engine::Scene& scene) {
  // Removes a marker left from an earlier aim before its handle is overwritten; otherwise nothing
  // here could reach it any more.
  ResetTargetingPrefab(targetingType.areaAffectRadius);
  // Without a template the aim still works, just with no marker to see: MoveMarker does nothing
  // and Fire uses the point it is given.
  if (!targetingPrefab) return;
  engine::GameObject& marker = scene.Instantiate(*targetingPrefab, kMarkerStart);
  if (isSpellCircle) {
    marker.transform().SetLocalScale(marker.transform().localScale() * 2);
    // Only the first child is enlarged along with the marker, and a template without children is
    // accepted.
    const auto& children = marker.transform().children();
    if (!children.empty()) {
      engine::Transform& first = children.front()->transform();
      first.SetLocalScale(first.localScale() * 2);
    }
  }
  targetingPrefabInstance = marker;
}

void DelayedClickTargeting::MoveMarker(engine::Vec2 point) {
  if (engine::GameObject* marker = targetingPrefabInstance.get()) marker->transform().SetPosition(point);
}

void DelayedClickTargeting::Fire(AbilityData& data, engine::Vec2 markerPoint) const {
  // The aimed point stays at the marker itself; for a box, the tolerance shifts only the area
  // searched. A marker at (4, -2) with tolerance (0, 1) searches around (4, -1).
  data.targetedPoint = markerPoint;
  const TargetingType& t = targetingType;
  if (t.targetingShape == TargetingShape::Box) {
    data.width = t.width;
    data.height = t.height;
    data.targets = TargetSequence::FromQuery(
        Utils::GetGameObjectsInBoxFromFeet(data.scene(), markerPoint + t.tolerance, t.width, t.height, 0, "Enemy"));
  } else {
    // No tag: a circle aim reaches whatever stands in it; the filters sort it out.
    data.targets = TargetSequence::FromQuery(Utils::GetGameObjectsInRadiusFromFeet(data.scene(), markerPoint, t.areaAffectRadius));
  }
}

void DelayedClickTargeting::EnterAbilityMode(AbilityData& data, Core::ShowHideGameobjects* controller) {
  if (controller) controller->SetAbilityMode(true);
  data.areaRadius = targetingType.areaAffectRadius;
  data.targetingShape = targetingType.targetingShape;
  if (controller) controller->SetCancelAbilityButton(true);
  ShowMarker(data.scene());
}

void DelayedClickTargeting::CancelAim(AbilityData& data, Core::ShowHideGameobjects* controller) {
  data.CancelAbility();
  CloseAbilityMode(controller, targetingType.areaAffectRadius);
}

engine::Routine DelayedClickTargeting::Aim(AbilityDataPtr data, std::function<void()> finished,
                                           engine::Handle<Core::ShowHideGameobjects> controller) {
  engine::Scene& scene = data->scene();
  engine::Input& input = scene.System<engine::Input>();
  const float radius = targetingType.areaAffectRadius;
  bool isInArea = false;
  EnterAbilityMode(*data, controller.get());

  bool isReleased = false;
  // Kept between passes because a lifted finger is no longer in the touch list, so the release has
  // to be judged by the last position seen.
  engine::Vec2 lastTouch, lastMarker;
  bool lastTouchOnButton = false;
  // The finger that pressed the slot button has to come off first.
  engine::Input* in = &input;
  co_await engine::WaitUntil([in] { return in->touchCount() == 0; });

  for (;;) {
    // Checked again after every wait, since the battle can end or the controller vanish meanwhile.
    // The use is not marked as cancelled here.
    if (!controller || !controller->isGameMode) {
      CloseAbilityMode(controller.get(), radius);
      co_return;
    }
    for (const engine::Touch& touch : input.touches()) {
      std::optional<engine::Vec2> world = ScreenToWorld(scene, touch.position);
      if (!world) continue;
      engine::Vec2 p = *world;
      lastTouch = p;
      lastTouchOnButton = OnShownCancelButton(controller.get(), touch.position);
      // Stays set for the rest of the aim: once the zone has been touched, the finger may leave it
      // and the clamped marker still follows.
      if (IsInArea(p)) isInArea = true;
      // Tested before the marker moves and whether or not the zone was touched, so a player can
      // cancel without having aimed.
      if (IsInCancelButton(p) || lastTouchOnButton) {
        CancelAim(*data, controller.get());
        co_return;
      }
      if (isInArea) {
        // With several fingers down, the last one in the list that has a world point decides the
        // marker and the remembered touch.
        lastMarker = ConfigureBoundary(p);
        MoveMarker(lastMarker);
        isReleased = true;
      }
    }
    // A finger lifted without ever touching the zone fires nothing; the loop keeps waiting for
    // another touch.
    if (isInArea && isReleased && input.touchCount() == 0) {
      // The cancel test on release looks at the finger; the shot goes where the marker is.
      if (IsInCancelButton(lastTouch) || lastTouchOnButton) {
        CancelAim(*data, controller.get());
        co_return;
      }
      Fire(*data, lastMarker);
      CloseAbilityMode(controller.get(), radius);
      finished();
      co_return;
    }
    // Gives control back for about one frame; without a wait the loop would never let the touches
    // change.
    co_await engine::WaitSeconds(scene.time().deltaTime);
  }
}

engine::Routine DelayedClickTargeting::AimWithPointer(AbilityDataPtr data, std::function<void()> finished,
                                                      engine::Handle<Core::ShowHideGameobjects> controller) {
  engine::Scene& scene = data->scene();
  engine::Input& input = scene.System<engine::Input>();
  const float radius = targetingType.areaAffectRadius;
  bool isInArea = false;
  EnterAbilityMode(*data, controller.get());

  for (;;) {
    if (!controller || !controller->isGameMode) {
      CloseAbilityMode(controller.get(), radius);
      co_return;
    }
    // A pointer over nothing of the aiming layers aims nowhere this frame.
    std::optional<engine::Vec2> hit = PointerHit(scene, layerMask);
    if (hit) {
      engine::Vec2 h = *hit;
      // Latches as in the finger loop: after one hit inside the zone, later hits outside it still
      // drive the marker.
      if (IsInArea(h)) isInArea = true;
      if (IsInCancelButton(h) || OnShownCancelButton(controller.get(), input.mousePosition())) {
        CancelAim(*data, controller.get());
        co_return;
      }
      if (isInArea) {
        engine::Vec2 markerPoint = ConfigureBoundary(h);
        MoveMarker(markerPoint);
        if (input.GetMouseButtonDown(0)) {
          engine::Input* in = &input;
          // The marker stands still while the button is held, and the shot goes to the point that
          // was under the mouse at the press.
          co_await engine::WaitWhile([in] { return in->GetMouseButton(0); });
          // The mouse position is read afresh after the wait, so dragging onto the shown cancel
          // button before letting go cancels the shot.
          if (IsInCancelButton(h) || OnShownCancelButton(controller.get(), input.mousePosition())) {
            CancelAim(*data, controller.get());
            co_return;
          }
          Fire(*data, markerPoint);
          CloseAbilityMode(controller.get(), radius);
          finished();
          co_return;
        }
      }
    }
    // Each pass ends by waiting into the next frame, so one press is not seen twice and the loop
    // does not block the game.
    co_await engine::EndOfFrame();
    co_await engine::NextFrame();
  }
}

}  // namespace Kestrow::Ability
