/*
 * Runs a small state machine over the controller's tables and writes the resulting frame name into
 * the target sprite renderer. Each Update first looks for a transition whose trigger is set, then
 * advances the clock, then either moves on from a finished state or shows the frame for the
 * current time. Every state change goes through Enter, which restarts the clock and shows the
 * first frame at once. Set triggers are bits in one 64-bit mask, numbered by the controller.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Animator::DeclareFields(Fields<Animator>& f) {
  f.Add("controller", &Animator::controller);
  f.Add("target", &Animator::target);
  f.Add("speed", &Animator::speed);
}

void Animator::Awake() {
  if (!target) target = gameObject().GetComponentInChildren<SpriteRenderer>(true);
}

void Animator::OnEnable() {
  // Like a character coming back on screen: it starts over in its default pose.
  Enter(controller ? controller->DefaultStateIndex() : -1);
}

// Gives the trigger's position in the controller's list, or -1 without a controller or for an
// unknown name. The list stops at 64 names, so the shifts by this number fit the mask.
int Animator::TriggerBit(std::string_view name, bool warn) const {
  if (!controller) return -1;
  int bit = controller->TriggerIndex(name);
  if (bit < 0 && warn && controller->FirstWarningAbout(name))
    LogWarning("Animator on '", gameObject().name(), "': no transition uses the trigger '", name, "' in '",
               controller->id(), "'");
  return bit;
}

void Animator::SetTrigger(std::string_view name) {
  int bit = TriggerBit(name, true);
  if (bit >= 0) triggers_ |= uint64_t(1) << bit;
}

void Animator::ResetTrigger(std::string_view name) {
  int bit = TriggerBit(name, false);
  if (bit >= 0) triggers_ &= ~(uint64_t(1) << bit);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  int bit = controller ? controller->TriggerIndex(name) : -1;
  return bit >= 0 && (triggers_ & (uint64_t(1) << bit));
}

void Animator::Play(std::string_view state) {
  int index = controller ? controller->StateIndex(state) : -1;
  if (index < 0) {
    LogWarning("Animator on '", gameObject().name(), "': no state '", state, "' to play");
    return;
  }
  Enter(index);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  if (!controller || state_ < 0 || size_t(state_) >= controller->states.size()) return none;
  return controller->states[size_t(state_)].name;
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  // Forces ShowFrame to write the sprite: the old state may also have been on frame 0, and the new
  // picture would otherwise be skipped.
  shownFrame_ = -1;
  ShowFrame();
}

void Animator::ShowFrame() {
  if (!controller || state_ < 0 || size_t(state_) >= controller->states.size()) return;
  const AnimationState& s = controller->states[size_t(state_)];
  if (s.frames.empty()) return;
  long n = long(s.frames.size());
  long frame = long(std::floor(double(time_) * double(s.fps > 0 ? s.fps : 1)));
  // At 6 fps and 0.4 s the frame is 2; with two frames a loop wraps it to 0, while a non-looping
  // state holds 1. Adding n keeps the index in range when a negative speed runs the clock below
  // zero.
  frame = s.loop ? ((frame % n) + n) % n : (frame < 0 ? 0 : (frame >= n ? n - 1 : frame));
  if (frame == shownFrame_) return;
  shownFrame_ = int(frame);
  if (SpriteRenderer* r = target.get()) r->sprite = s.frames[size_t(frame)];
}

void Animator::Update() {
  if (!controller || state_ < 0) return;
  // Only a set trigger can take a transition: nearly every frame of nearly every animator has none.
  if (triggers_) {
    // The first match in authored order wins, and at most one transition is taken per frame; other
    // set triggers stay set.
    for (const AnimatorController::Resolved& t : controller->resolvedTransitions()) {
      uint64_t bit = uint64_t(1) << t.trigger;
      if (!(triggers_ & bit)) continue;
      // A negative `from` fits any state except the transition's own target. A transition passed
      // over here does not use up its trigger.
      if (t.from < 0 ? t.to == state_ : t.from != state_) continue;
      triggers_ &= ~bit;
      Enter(t.to);
      return;  // the new state's first frame shows this frame; its clock starts next frame
    }
  }
  time_ += time().deltaTime * speed;
  const AnimationState& s = controller->states[size_t(state_)];
  // One frame at 4 fps ends at 0.25 s. Time beyond the end is dropped, because Enter starts the
  // next state at zero.
  if (!s.loop && !s.frames.empty() && double(time_) * double(s.fps) >= double(s.frames.size())) {
    int next = controller->NextStateOf(state_);
    if (next >= 0) {
      Enter(next);
      return;
    }
  }
  ShowFrame();
}

}  // namespace engine
