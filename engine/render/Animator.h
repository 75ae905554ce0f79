#pragma once
// Plays an AnimatorController on a sprite renderer: holds the current state, its clock and
// the trigger parameters. A set trigger stays set until a transition uses it or it is reset,
// so a trigger set before the animator first runs still counts. `speed` scales playback
// (0 freezes the pose; slowing effects lower it). Runs on scaled game time.
//
//   { "type": "Animator", "controller": "@animations/goblin", "target": "#body" }
//
// Without a target, the animator drives the first sprite renderer on its object or below.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
 public:
  AnimatorController* controller = nullptr;
  Handle<SpriteRenderer> target;
  float speed = 1;

  static void DeclareFields(Fields<Animator>& f);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Enters a state at once (no trigger needed); unknown names are ignored with a warning.
  void Play(std::string_view state);

  // Empty when there is no controller.
  const std::string& currentState() const;
  // Seconds of animation played in the current state (already scaled by speed).
  float stateTime() const { return time_; }

 private:
  void Enter(int state);
  void ShowFrame();
  int TriggerBit(std::string_view name, bool warn) const;

  int state_ = -1;
  float time_ = 0;
  uint64_t triggers_ = 0;
  int shownFrame_ = -1;
};

}  // namespace engine
