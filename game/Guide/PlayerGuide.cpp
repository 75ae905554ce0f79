/*
 * Teaches two things during a new game's first battle, each in a step that stops game time: aiming
 * the flame ent's ability, and using the knight ent's. BeginBattle hooks the slot buttons and
 * starts the timed AbilityGuide; a touch on the flame slot opens the aiming step, and AbilityGuide
 * later opens the knight's. Both steps share lastTimeScale, so they must never be open together.
 * Each has one closing method, guarded by its open flag, that restores what the step changed. The
 * end of the wave closes whatever is open and destroys the guide.
 */
#include "game/Guide/PlayerGuide.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/Ability/Ability.h"
#include "game/Ability/PointerAim.h"
#include "game/Ability/SceneLookups.h"
#include "game/Combat/CooldownStore.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Guide/GuideSupport.h"
#include "game/Mana.h"

namespace Kestrow::Guide {

using Core::CharacterButtonControl;
using engine::GameObject;

namespace {

engine::Button* ButtonOf(CharacterButtonControl* slot) { return slot ? slot->GetComponent<engine::Button>() : nullptr; }

// Clears handle and id as well, so calling it again, or after the button is gone, does nothing.
void Unhook(engine::Handle<engine::Button>& button, engine::EventSubscription& id) {
  if (button && id) button->onClick.Unsubscribe(id);
  button.reset();
  id = 0;
}

}  // namespace

void PlayerGuide::DeclareFields(engine::Fields<PlayerGuide>& f) {
  f.Add("focus", &PlayerGuide::focus);
  f.Add("flameClickFocus", &PlayerGuide::flameClickFocus);
  f.Add("arrow", &PlayerGuide::arrow);
  f.Add("dragText", &PlayerGuide::dragText);
  f.Add("abilityShowDelay", &PlayerGuide::abilityShowDelay);
}

void PlayerGuide::Awake() { gameController = Ability::FindGameController(scene()); }

void PlayerGuide::Start() {
  if (!JoinNewGame(*this, gameController)) return;
  gameController->waweCompleted.Subscribe(*this, [this] { Finish(); });
  // The battle may already be running when the guide starts; waweStarted has then been raised and
  // would not be heard.
  if (gameController->isGameMode) {
    BeginBattle();
    return;
  }
  gameController->waweStarted.Subscribe(*this, [this] {
    if (!begun_) BeginBattle();
  });
}

// Covers a guide switched off in the middle of a step: without this the time scale could stay at 0
// and the other slots locked. After Finish both flags are already down, so nothing is closed
// twice.
void PlayerGuide::OnDisable() {
  if (aimingOpen_) EndAimingStep(/*resume=*/true);
  if (abilityStepOpen_) CloseAbilityStep(/*resume=*/true);
  RemoveHooks();
}

// Returns the first slot that holds this class, or null. Empty slots are logged and passed over,
// so callers must expect null even when slots exist.
Core::CharacterButtonControl* PlayerGuide::SelectButton(engine::Scene& scene, Stats::CharacterClass entClass) {
  for (GameObject* o : scene.FindGameObjectsWithTag("EntButton")) {
    auto* slot = o->GetComponent<CharacterButtonControl>();
    if (!slot) continue;
    std::optional<Stats::CharacterClass> placed = slot->CurrentUserClass();
    if (!placed) {
      engine::LogWarning("current user is null while searching button");
      continue;
    }
    if (*placed == entClass) return slot;
  }
  return nullptr;
}

// Takes world units, not screen pixels; the edges count as inside.
bool PlayerGuide::IsInArea(engine::Vec2 p) {
  return p.x >= boundaryMinX && p.x <= boundaryMaxX && p.y >= boundaryMinY && p.y <= boundaryMaxY;
}

bool PlayerGuide::BattleGoesOn() const { return gameController && gameController->isGameMode; }

bool PlayerGuide::IsAiming() const { return gameController && gameController->IsAbilityMode(); }

// ---- the first battle ------------------------------------------------------------------------

void PlayerGuide::BeginBattle() {
  begun_ = true;
  flameEntButton = SelectButton(scene(), Stats::CharacterClass::FlameEnt);
  knightButton = SelectButton(scene(), Stats::CharacterClass::KnightEnt);
  // Started before the flame check, so the knight's step can still come when no slot holds a flame
  // ent.
  abilityCoroutine_ = StartRoutine(AbilityGuide());
  engine::Button* flame = ButtonOf(flameEntButton.get());
  if (!flame) {
    engine::LogWarning("flame ent button is null");
    return;
  }
  flameHookButton_ = flame;
  flameHook_ = flame->onClick.Subscribe(*this, [this] { OnFlameTouched(); });
  if (engine::Button* knight = ButtonOf(knightButton.get())) {
    knightHookButton_ = knight;
    // Using the knight unprompted sets isClicked, and AbilityGuide then drops its step: there is
    // nothing left to teach.
    knightHook_ = knight->onClick.Subscribe(*this, [this] { isClicked = true; });
  }
}

void PlayerGuide::Finish() {
  // The return to the menu has set the speed already: nothing here touches it.
  if (aimingOpen_) EndAimingStep(/*resume=*/false);
  if (abilityStepOpen_) CloseAbilityStep(/*resume=*/false);
  RemoveHooks();
  scene().Destroy(gameObject());
}

void PlayerGuide::RemoveHooks() {
  Unhook(flameHookButton_, flameHook_);
  Unhook(knightHookButton_, knightHook_);
  Unhook(closingHookButton_, closingHook_);
}

// ---- aiming ----------------------------------------------------------------------------------

void PlayerGuide::OnFlameTouched() {
  // Only a touch that started an aim is worth teaching (the slot's own handler runs first):
  // without mana or while cooling down the touch does nothing, and neither does the guide.
  if (aimingOpen_ || abilityStepOpen_ || !BattleGoesOn() || !gameController->IsAbilityMode()) return;
  // Read before AimingStep sets the scale to 0. At double speed this keeps 2, and the battle goes
  // on at 2 afterwards.
  lastTimeScale = SpeedBeforePause(scene());
  aimingCoroutine_ = StartRoutine(AimingStep());
}

engine::Routine PlayerGuide::AimingStep() {
  aimingOpen_ = true;
  isTouched = false;
  if (dragText) dragText->gameObject().SetActive(true);
  scene().time().timeScale = 0;
  Show(flameClickFocus, true);
  // Real seconds, because game time stands still here and a wait in game time would never end.
  co_await engine::WaitRealSeconds(0.01f);

  if (gameController) gameController->SetCancelAbilityButton(false);
  arrowCoroutine_ = StartRoutine(ArrowRoutine());
  engine::Input& input = scene().System<engine::Input>();
  const bool pointerMode = gameController && gameController->IsInEditor();
  while (!isTouched) {
    // Resumes once per frame, so the loop sees fresh input and notices a battle that ended while
    // time was stopped.
    co_await engine::EndOfFrame{};
    if (!BattleGoesOn()) {
      EndAimingStep(/*resume=*/false);
      co_return;
    }
    if (pointerMode) {
      // In the development mode the pointer's position alone counts; no press is tested here.
      std::optional<engine::Vec2> p = Ability::GetMousePosition(scene());
      if (p && IsInArea(*p)) isTouched = true;
      continue;
    }
    for (const engine::Touch& touch : input.touches())
      if (std::optional<engine::Vec2> p = Ability::ScreenToWorld(scene(), touch.position); p && IsInArea(*p))
        isTouched = true;
  }
  Show(arrow, false);
  // Reaching the area only removes the arrow. Time stays stopped until the player ends the aim,
  // and only then does the step close.
  co_await engine::WaitWhile([this] { return IsAiming(); });
  EndAimingStep(/*resume=*/true);
}

engine::Routine PlayerGuide::ArrowRoutine() {
  while (!isTouched) {
    Show(arrow, true);
    co_await engine::WaitRealSeconds(kBlinkSeconds);
    // The area may have been reached during the wait; leaving here avoids another blink.
    if (isTouched) break;
    Show(arrow, false);
    co_await engine::WaitRealSeconds(kBlinkSeconds);
  }
  Show(arrow, false);
}

void PlayerGuide::EndAimingStep(bool resume) {
  if (!aimingOpen_) return;
  aimingOpen_ = false;
  StopRoutine(arrowCoroutine_);
  Show(arrow, false);
  Show(flameClickFocus, false);
  if (dragText) dragText->gameObject().SetActive(false);
  // With the hook gone, later touches on the flame slot open no second lesson.
  Unhook(flameHookButton_, flameHook_);
  if (resume) ResumeAfterPause(scene(), gameController.get(), lastTimeScale);
}

// ---- the knight's ability --------------------------------------------------------------------

engine::Routine PlayerGuide::AbilityGuide() {
  // The waits' conditions capture nothing but `this`: GCC 12 may destroy a temporary of a
  // co_await expression twice, which only a trivially destructible capture survives.
  co_await engine::WaitSeconds(abilityShowDelay - 1);
  // Aiming is waited out on both sides of the last second, so an aim begun during that second also
  // holds the step back. With a delay of 5 the game-time waits are 4 s and 1 s, plus any time
  // spent aiming.
  co_await engine::WaitWhile([this] { return IsAiming(); });
  co_await engine::WaitSeconds(1);
  co_await engine::WaitWhile([this] { return IsAiming(); });
  if (isClicked || !BattleGoesOn()) co_return;
  if (CharacterButtonControl* knight = UsableKnightButton()) PrepareKnight(*knight);
  co_await engine::WaitSeconds(0.01f);
  // Never over another pause: the step waits for the pause panel (or the aiming step) to end.
  co_await engine::WaitUntil([this] { return !IsAiming() && scene().time().timeScale > 0; });
  // Asked again because the waits above can be long: the knight may have been used or the battle
  // ended meanwhile.
  if (isClicked || !BattleGoesOn()) co_return;
  OpenAbilityStep();
}

CharacterButtonControl* PlayerGuide::UsableKnightButton() {
  CharacterButtonControl* knight = SelectButton(scene(), Stats::CharacterClass::KnightEnt);
  if (!knight || !ButtonOf(knight) || !knight->ability || !knight->ability->isManuel) return nullptr;
  return knight;
}

// Makes the ability usable before the step asks for it, since the step locks the other slots and
// stops time. The mana added is the full kKnightMana, not the shortfall: if 30 were needed and 20
// held, it would ask for 30 more.
void PlayerGuide::PrepareKnight(CharacterButtonControl& knight) {
  if (GameObject* user = knight.GetCurrentUser())
    if (auto* store = user->GetComponent<Combat::CooldownStore>()) store->ResetCooldown();
  if (Mana* mana = Ability::FindMana(Ability::FindMainPlayer(scene())); mana && mana->GetMana() < kKnightMana)
    mana->AddMana(kKnightMana);
}

void PlayerGuide::OpenAbilityStep() {
  // The knight may have left its slot, or the slot have closed, since the battle began.
  CharacterButtonControl* knight = UsableKnightButton();
  if (!knight) {
    engine::LogWarning("PlayerGuide: no slot holds a usable knight ent; the ability guide is skipped");
    return;
  }
  knightButton = knight;
  abilityStepOpen_ = true;
  lastTimeScale = SpeedBeforePause(scene());
  scene().time().timeScale = 0;
  for (GameObject* o : scene().FindGameObjectsWithTag("EntButton")) {
    auto* button = o->GetComponent<engine::Button>();
    // Buttons that are already locked are left off the list, so closing the step cannot unlock one
    // that something else had disabled.
    if (!button || o == &knight->gameObject() || !button->interactable) continue;
    button->interactable = false;
    lockedButtons_.emplace_back(button);
  }
  Show(focus, true);
  flashingCoroutine = StartRoutine(FlashingRoutine());
  engine::Button* button = ButtonOf(knight);
  closingHookButton_ = button;
  // Hooked to the slot chosen just now, which can differ from the one found when the battle began.
  closingHook_ = button->onClick.Subscribe(*this, [this] { CloseAbilityStep(/*resume=*/true); });
}

engine::Routine PlayerGuide::FlashingRoutine() {
  bool lit = false;
  // A battle abandoned through the pause panel ends the step with it.
  while (knightButton && BattleGoesOn()) {
    lit = !lit;
    knightButton->SetImageColor({1, 1, 1, lit ? kFlashAlpha : 0.0f});
    // The blink also runs on real time, as the step holds the time scale at 0.
    co_await engine::WaitRealSeconds(kBlinkSeconds);
  }
  flashingCoroutine = {};  // this routine ends here; closing must not stop it
  CloseAbilityStep(/*resume=*/false);
}

void PlayerGuide::CloseAbilityStep(bool resume) {
  if (!abilityStepOpen_) return;
  // Lowered first, so a further call, for instance from OnDisable after Finish, returns at once
  // and cannot set the speed again.
  abilityStepOpen_ = false;
  if (knightButton) knightButton->SetImageColor({1, 1, 1, 0});
  // A slot's button may have been destroyed during the step, so each handle is tested.
  for (const engine::Handle<engine::Button>& button : lockedButtons_)
    if (button) button->interactable = true;
  lockedButtons_.clear();
  StopRoutine(flashingCoroutine);
  Unhook(closingHookButton_, closingHook_);
  if (resume) ResumeAfterPause(scene(), gameController.get(), lastTimeScale);
  Show(focus, false);
}

}  // namespace Kestrow::Guide
