/*
 * Checks authored animation data and turns its names into indices, so that animators compare
 * numbers instead of strings while playing. The trigger list, resolved transitions and next-state
 * table are built together on the first query that needs them and then kept. They are mutable
 * because the queries are const. Building skips entries it cannot resolve, while Validate
 * describes such entries as problems for the author.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>

#include "engine/render/ContentFile.h"

namespace engine {

void AnimationState::DeclareFields(Fields<AnimationState>& f) {
  f.Add("name", &AnimationState::name);
  f.Add("frames", &AnimationState::frames);
  f.Add("fps", &AnimationState::fps);
  f.Add("loop", &AnimationState::loop);
  f.Add("next", &AnimationState::next);
}

void AnimationTransition::DeclareFields(Fields<AnimationTransition>& f) {
  f.Add("from", &AnimationTransition::from);
  f.Add("to", &AnimationTransition::to);
  f.Add("trigger", &AnimationTransition::trigger);
}

void AnimatorController::DeclareFields(Fields<AnimatorController>& f) {
  f.Add("defaultState", &AnimatorController::defaultState);
  f.Add("states", &AnimatorController::states);
  f.Add("transitions", &AnimatorController::transitions);
}

void AnimatorController::Validate(std::vector<std::string>& problems) const {
  if (states.empty()) problems.push_back("an animator controller needs at least one state");
  auto known = [&](const std::string& n) {
    return std::any_of(states.begin(), states.end(), [&](const AnimationState& s) { return s.name == n; });
  };
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimationState& s = states[i];
    std::string at = "states/" + std::to_string(i) + ": ";
    if (s.name.empty()) problems.push_back(at + "a state needs a name");
    // Looks only at earlier states, so a repeated name is reported at the later one and not at
    // both.
    for (size_t k = 0; k < i; ++k)
      if (states[k].name == s.name) problems.push_back(at + "state '" + s.name + "' is declared twice");
    // Written as a negation so that NaN is rejected too.
    if (!(s.fps > 0)) problems.push_back(at + "fps must be above 0");
    if (!s.next.empty() && !known(s.next)) problems.push_back(at + "no state '" + s.next + "' to go on to");
    for (const std::string& frame : s.frames)
      if (!IsPlainContentPath(frame)) problems.push_back(at + "frame '" + frame + "' must be a plain path inside sprites/");
  }
  if (!defaultState.empty() && !known(defaultState)) problems.push_back("no default state '" + defaultState + "'");
  // Counts distinct names, since the limit is one bit per trigger in an animator's mask; any
  // number of transitions may share a trigger.
  std::vector<std::string> triggers;
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimationTransition& t = transitions[i];
    std::string at = "transitions/" + std::to_string(i) + ": ";
    if (t.from != "*" && !known(t.from)) problems.push_back(at + "no state '" + t.from + "'");
    if (!known(t.to)) problems.push_back(at + "no state '" + t.to + "'");
    if (t.trigger.empty()) problems.push_back(at + "a transition needs a trigger");
    if (std::find(triggers.begin(), triggers.end(), t.trigger) == triggers.end()) triggers.push_back(t.trigger);
  }
  if (triggers.size() > size_t(kMaxTriggers)) problems.push_back("more than 64 different triggers");
}

// Animators hold state indices and trigger bits across this call, so reordering states or triggers
// changes what those numbers mean to them.
void AnimatorController::Rebuild() const {
  built_ = false;
  EnsureBuilt();
}

void AnimatorController::EnsureBuilt() const {
  if (built_) return;
  built_ = true;
  triggers_.clear();
  resolved_.clear();
  next_.clear();
  auto stateIndex = [&](const std::string& n) {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == n) return int(i);
    return -1;
  };
  for (const AnimationTransition& t : transitions) {
    int to = stateIndex(t.to);
    int from = t.from == "*" ? -1 : stateIndex(t.from);
    // Both "*" and an unknown name give a `from` of -1, so the text is tested as well; otherwise a
    // misspelt state would act as "any state".
    if (to < 0 || (t.from != "*" && from < 0) || t.trigger.empty()) continue;
    auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
    if (it == triggers_.end()) {
      // Drops only transitions that would need a 65th trigger name; later ones that reuse a listed
      // name are still added.
      if (triggers_.size() >= size_t(kMaxTriggers)) continue;
      triggers_.push_back(t.trigger);
      it = triggers_.end() - 1;
    }
    // With states walk and attack, "*" to attack on the first trigger becomes {-1, 1, 0}, and
    // attack to walk on the second becomes {1, 0, 1}.
    resolved_.push_back({from, to, int(it - triggers_.begin())});
  }
  // Adds exactly one entry per state, in the same order, so a state index works here directly. An
  // unknown name becomes -1, the same as staying.
  for (const AnimationState& s : states) next_.push_back(s.next.empty() ? -1 : stateIndex(s.next));
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::TriggerIndex(std::string_view name) const {
  EnsureBuilt();
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i] == name) return int(i);
  return -1;
}

// An unknown default falls back to the first state, so -1 comes back only when there are no
// states.
int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  int i = defaultState.empty() ? 0 : StateIndex(defaultState);
  return i < 0 ? 0 : i;
}

const std::vector<AnimatorController::Resolved>& AnimatorController::resolvedTransitions() const {
  EnsureBuilt();
  return resolved_;
}

int AnimatorController::NextStateOf(int state) const {
  EnsureBuilt();
  return state >= 0 && size_t(state) < next_.size() ? next_[size_t(state)] : -1;
}

// Asking is what records the name, so call it only when the warning will really be written. The
// record is shared by all animators on this controller and Rebuild does not clear it.
bool AnimatorController::FirstWarningAbout(std::string_view trigger) const {
  if (std::find(warned_.begin(), warned_.end(), trigger) != warned_.end()) return false;
  warned_.emplace_back(trigger);
  return true;
}

}  // namespace engine
