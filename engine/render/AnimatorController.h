#pragma once
// Type Object for sprite animation: the states a kind of character can be in (idle, walk,
// attack), the sprite frames of each, and which trigger moves from which state to which.
// Shared by every animator that plays it; authored in assets/data/:
//
//   { "type": "AnimatorController", "defaultState": "walk",
//     "states": [ { "name": "walk", "frames": ["enemies/goblin_walk1.svg", "enemies/goblin_walk2.svg"], "fps": 6 },
//                 { "name": "attack", "frames": ["enemies/goblin_attack.svg"], "fps": 4, "loop": false,
//                   "next": "walk" } ],
//     "transitions": [ { "from": "*", "to": "attack", "trigger": "attack" },
//                      { "from": "attack", "to": "walk", "trigger": "stopAttack" } ] }
//
// "from": "*" is any state other than the target. A state that does not loop holds its
// last frame, or moves on to `next` once its frames have played.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"

namespace engine {

struct AnimationState {
  std::string name;
  std::vector<std::string> frames;  // sprites under assets/sprites/
  float fps = 8;
  bool loop = true;
  std::string next;  // state entered when a non-looping state ends; empty: stay

  static void DeclareFields(Fields<AnimationState>& f);
};

struct AnimationTransition {
  std::string from = "*";
  std::string to;
  std::string trigger;

  static void DeclareFields(Fields<AnimationTransition>& f);
};

class AnimatorController : public DataAsset {
 public:
  static constexpr int kMaxTriggers = 64;

  std::string defaultState;  // empty: the first state
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;

  static void DeclareFields(Fields<AnimatorController>& f);
  void Validate(std::vector<std::string>& problems) const override;

  // Indices into `states` and the trigger list; -1 when unknown. Built on first use, so
  // change the lists only before anything plays them (or call Rebuild).
  int StateIndex(std::string_view name) const;
  int TriggerIndex(std::string_view name) const;
  int DefaultStateIndex() const;
  void Rebuild() const;

  struct Resolved {
    int from;  // -1: any state
    int to;
    int trigger;
  };
  const std::vector<Resolved>& resolvedTransitions() const;
  int NextStateOf(int state) const;
  // True the first time it is asked about a name: warnings about a missing trigger are
  // written once per controller, not once per unit per frame.
  bool FirstWarningAbout(std::string_view trigger) const;

 private:
  void EnsureBuilt() const;
  mutable bool built_ = false;
  mutable std::vector<std::string> triggers_;
  mutable std::vector<Resolved> resolved_;
  mutable std::vector<int> next_;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
