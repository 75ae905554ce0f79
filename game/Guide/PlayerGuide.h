#pragma once
// PlayerGuide: the tutorial of a new game's first battle. Two steps, each a pause with a
// highlight:
//   - aiming: the first touch on the flame ent's slot holds the game and shows the drag hint,
//     a focus on the slot and a blinking arrow until a finger lands on the field; once the aim
//     is released the game runs again at the speed it had;
//   - ability: abilityShowDelay seconds into the battle, unless the knight was used already,
//     the knight's cooldown is reset, the mana topped up to cover it, and the game holds with
//     only the flashing knight slot to touch; touching it goes on.
//
// The guide begins when the first battle starts and is gone once that battle is over; in a
// game that is not new it removes itself at once. A step never opens over another pause (the
// pause panel, the other step), and a step that ends while the pause panel is open leaves the
// time scale to the panel.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Stats/CharacterClass.h"

namespace Kestrow::Core {
class CharacterButtonControl;
class ShowHideGameobjects;
}  // namespace Kestrow::Core

namespace Kestrow::Guide {

class PlayerGuide : public engine::Component {
 public:
  // The field in world units: a touch inside it (bounds included) counts as aiming.
  static constexpr float boundaryMinX = -2.62f, boundaryMaxX = 14.35f;
  static constexpr float boundaryMinY = -5.55f, boundaryMaxY = 0.29f;
  // The knight step tops the mana up by this much when the pool holds less.
  static constexpr float kKnightMana = 42;
  static constexpr float kFlashAlpha = 0.631f;
  static constexpr float kBlinkSeconds = 0.5f;  // real time, for the arrow and the flash

  // ---- authored ----
  engine::Handle<engine::GameObject> focus;            // darkening overlay of the ability step
  engine::Handle<engine::GameObject> flameClickFocus;  // highlight of the aiming step
  engine::Handle<engine::GameObject> arrow;            // blinks, pointing at the field
  engine::Handle<engine::Text> dragText;               // "drag onto the field"
  float abilityShowDelay = 12.5f;                      // seconds of battle before the ability step

  // ---- found ----
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<Core::CharacterButtonControl> knightButton, flameEntButton;

  // ---- run time ----
  engine::RoutineHandle flashingCoroutine;
  bool isTouched = false;   // a finger landed on the field during the aiming step
  float lastTimeScale = 1;  // the speed to go on at after a pause
  bool isClicked = false;   // the knight's slot was touched

  static void DeclareFields(engine::Fields<PlayerGuide>& f);

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // The first slot whose placed character is of `entClass`, or null. Empty slots are passed
  // over with a warning.
  static Core::CharacterButtonControl* SelectButton(engine::Scene& scene, Stats::CharacterClass entClass);
  static bool IsInArea(engine::Vec2 touchPosition);

  // A step is holding the game (tests and the autopilot read these).
  bool IsAimingStepOpen() const { return aimingOpen_; }
  bool IsAbilityStepOpen() const { return abilityStepOpen_; }

 private:
  // The first battle has started: find the starters' slots, hook their touches and start the
  // countdown to the ability step.
  void BeginBattle();
  // The first battle is over: whatever is still showing goes, every hook goes, and so does
  // the guide.
  void Finish();
  void RemoveHooks();

  void OnFlameTouched();
  engine::Routine AimingStep();
  engine::Routine ArrowRoutine();
  void EndAimingStep(bool resume);

  engine::Routine AbilityGuide();
  // The knight's slot as it stands now: placed, open and with a manual ability; else null.
  Core::CharacterButtonControl* UsableKnightButton();
  void PrepareKnight(Core::CharacterButtonControl& knight);
  void OpenAbilityStep();
  // Flashes knightButton. It takes no parameter: a handle passed to a routine that is stopped
  // while it waits was released twice under GCC 12.
  engine::Routine FlashingRoutine();
  void CloseAbilityStep(bool resume);

  bool BattleGoesOn() const;
  bool IsAiming() const;  // an ability is being aimed

  bool begun_ = false;
  bool aimingOpen_ = false;
  bool abilityStepOpen_ = false;
  engine::Handle<engine::Button> flameHookButton_, knightHookButton_, closingHookButton_;
  engine::EventSubscription flameHook_ = 0, knightHook_ = 0, closingHook_ = 0;
  engine::RoutineHandle aimingCoroutine_, arrowCoroutine_, abilityCoroutine_;
  // The slots the ability step made non-interactable, to give back.
  std::vector<engine::Handle<engine::Button>> lockedButtons_;
};

}  // namespace Kestrow::Guide
