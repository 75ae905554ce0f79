#pragma once
// The scene's input: touches, the pointer (mouse) and keys. The platform layer (or a test)
// queues raw events at any time; they are applied at the start of the next frame, so a
// whole frame sees one consistent state ("went down this frame" holds for exactly one
// frame). A press and release that arrive between two frames are spread over two frames,
// so a quick tap is never lost.
//
// The mouse acts as one touch while its left button is held; on a phone the first finger
// drives the pointer, so code written against the pointer works with touches and the
// other way round. Positions are screen pixels from the top-left corner (y down).
//
// Touches reach the UI first (through the PointerListener, the UI system): a touch that
// went down on a button or panel has `overUi` set, and battlefield code skips it.
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/Keys.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

template <>
struct EnumTraits<TouchPhase> {
  static constexpr std::pair<std::string_view, TouchPhase> values[] = {
      {"Began", TouchPhase::Began}, {"Moved", TouchPhase::Moved}, {"Stationary", TouchPhase::Stationary},
      {"Ended", TouchPhase::Ended}, {"Canceled", TouchPhase::Canceled}};
};

struct Touch {
  int fingerId = 0;  // small and stable while the finger is down; reused after
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels
  Vec2 deltaPosition;  // moved since the last frame
  bool overUi = false;
  bool fromMouse = false;
};

// Receives pointer events before game code reads the touches (the UI's event system).
class PointerListener {
 public:
  virtual ~PointerListener() = default;
  // True when the UI took the pointer (it went down on a UI element).
  virtual bool PointerDown(int fingerId, Vec2 position) = 0;
  virtual void PointerMove(int fingerId, Vec2 position) = 0;
  virtual void PointerUp(int fingerId, Vec2 position, bool canceled) = 0;
};

class Input : public SceneSystem {
 public:
  // Source id of the mouse's touch; device fingers use their own ids.
  static constexpr int64_t kMouseSource = INT64_MIN;

  explicit Input(Scene& scene) : SceneSystem(scene) {}

  // ---- fed by the platform layer or tests (applied at the next frame start) --------------
  void QueueTouchDown(int64_t source, Vec2 position);
  void QueueTouchMove(int64_t source, Vec2 position);
  void QueueTouchUp(int64_t source, Vec2 position);
  void QueueTouchCancel(int64_t source);
  void QueueMouseMove(Vec2 position);
  void QueueMouseButton(MouseButton button, bool down);
  void QueueKey(Key key, bool down);
  // The window lost focus: every key and button is released, every touch cancelled.
  void QueueReleaseAll();

  // ---- read by game code ----------------------------------------------------------------
  int touchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  // True while the finger (or the mouse's touch) is on a UI element it went down on.
  bool IsPointerOverUi(int fingerId) const;

  Vec2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  bool GetKey(Key key) const { return keys_[size_t(key)]; }
  bool GetKeyDown(Key key) const { return keysDown_[size_t(key)]; }
  bool GetKeyUp(Key key) const { return keysUp_[size_t(key)]; }
  bool anyKeyDown() const { return keysDown_.any(); }

  void SetPointerListener(PointerListener* listener) { listener_ = listener; }
  PointerListener* pointerListener() const { return listener_; }

  void BeginFrame() override;

 private:
  enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, Key, ReleaseAll };
  struct Event {
    EventKind kind;
    int64_t source = 0;
    Vec2 position;
    int code = 0;  // button or key
    bool down = false;
  };

  // False when the event must wait for the next frame.
  bool Apply(const Event& e);
  Touch* TouchOf(int64_t source);
  int FreeFingerId() const;
  void BeginTouch(int64_t source, Vec2 position, bool fromMouse);
  void MoveTouch(Touch& t, Vec2 position);
  void EndTouch(Touch& t, Vec2 position, bool canceled);
  void SetMouseButton(int button, bool down);

  std::vector<Event> queue_, deferred_;
  std::vector<Touch> touches_;
  std::vector<int64_t> sources_;  // the source of each entry of touches_
  int64_t primarySource_ = 0;
  bool hasPrimary_ = false;
  Vec2 mousePosition_;
  bool mouse_[kMouseButtonCount] = {}, mouseDown_[kMouseButtonCount] = {}, mouseUp_[kMouseButtonCount] = {};
  std::bitset<size_t(Key::Count)> keys_, keysDown_, keysUp_;
  PointerListener* listener_ = nullptr;
};

}  // namespace engine
