/*
 * Turns queued raw events into the input state of one frame. The Queue methods only append;
 * BeginFrame drops finished touches, clears the down and up flags, then runs deferred and new
 * events through Apply in arrival order. Apply returns false when an event would hide a change
 * made in the same frame, and that event and all behind it wait for the next BeginFrame. Touches
 * and sources_ are parallel vectors, so entries are added and erased in both together.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::QueueTouchDown(int64_t source, Vec2 p) { queue_.push_back({EventKind::TouchDown, source, p, 0, true}); }
void Input::QueueTouchMove(int64_t source, Vec2 p) { queue_.push_back({EventKind::TouchMove, source, p, 0, false}); }
void Input::QueueTouchUp(int64_t source, Vec2 p) { queue_.push_back({EventKind::TouchUp, source, p, 0, false}); }
void Input::QueueTouchCancel(int64_t source) { queue_.push_back({EventKind::TouchCancel, source, {}, 0, false}); }
void Input::QueueMouseMove(Vec2 p) { queue_.push_back({EventKind::MouseMove, kMouseSource, p, 0, false}); }
void Input::QueueMouseButton(MouseButton b, bool down) {
  queue_.push_back({EventKind::MouseButton, kMouseSource, {}, int(b), down});
}
void Input::QueueKey(Key key, bool down) {
  // Count is the size of the key bitsets, so as an index it would lie one past their end.
  if (key == Key::Unknown || key == Key::Count) return;
  queue_.push_back({EventKind::Key, 0, {}, int(key), down});
}
void Input::QueueReleaseAll() { queue_.push_back({EventKind::ReleaseAll, 0, {}, 0, false}); }

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::IsPointerOverUi(int fingerId) const {
  const Touch* t = FindTouch(fingerId);
  return t && t->overUi;
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < kMouseButtonCount && mouse_[b]; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < kMouseButtonCount && mouseDown_[b]; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtonCount && mouseUp_[b]; }

// Skips finished touches, which stay listed until the next BeginFrame: a source lifted and pressed
// again within a frame has two entries, and only the live one matches. The pointer leads into
// touches_, so adding a touch may invalidate it.
Touch* Input::TouchOf(int64_t source) {
  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (sources_[i] == source && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  }
  return nullptr;
}

// Takes the lowest id not listed: with 0 and 2 in use it gives 1. A touch that ended this frame
// still holds its id.
int Input::FreeFingerId() const {
  for (int id = 0;; ++id)
    if (!FindTouch(id)) return id;
}

// Sets a down or up flag only on a real change, so repeated calls are harmless. The caller checks
// the range of b.
void Input::SetMouseButton(int b, bool down) {
  if (mouse_[b] == down) return;
  mouse_[b] = down;
  (down ? mouseDown_ : mouseUp_)[b] = true;
}

void Input::BeginTouch(int64_t source, Vec2 p, bool fromMouse) {
  Touch t;
  t.fingerId = FreeFingerId();
  t.phase = TouchPhase::Began;
  t.position = p;
  t.fromMouse = fromMouse;
  touches_.push_back(t);
  sources_.push_back(source);
  // Only a finger that lands while no primary exists takes the pointer; when the primary lifts,
  // fingers already down do not inherit it.
  if (!fromMouse && !hasPrimary_) {
    // The first finger is the pointer on a phone.
    hasPrimary_ = true;
    primarySource_ = source;
    mousePosition_ = p;
    SetMouseButton(0, true);
  }
  int finger = t.fingerId;
  bool overUi = listener_ && listener_->PointerDown(finger, p);
  // The list holds a copy of t, so the flag has to be set on the entry there.
  for (Touch& x : touches_)
    if (x.fingerId == finger) x.overUi = overUi;
}

void Input::MoveTouch(Touch& t, Vec2 p) {
  int finger = t.fingerId;
  // Adds up over several moves in a frame: 10 to 14 to 20 gives 10 in all.
  t.deltaPosition += p - t.position;
  t.position = p;
  // A touch that began this frame stays Began, so game code still sees its start.
  if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
  if (hasPrimary_ && !t.fromMouse && TouchOf(primarySource_) == &t) mousePosition_ = p;
  if (listener_) listener_->PointerMove(finger, p);
}

void Input::EndTouch(Touch& t, Vec2 p, bool canceled) {
  int finger = t.fingerId;
  t.deltaPosition += p - t.position;
  t.position = p;
  t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  // Works only because t refers to an element of touches_; the index then finds its source.
  size_t index = size_t(&t - touches_.data());
  if (hasPrimary_ && !t.fromMouse && sources_[index] == primarySource_) {
    hasPrimary_ = false;
    mousePosition_ = p;
    SetMouseButton(0, false);
  }
  if (listener_) listener_->PointerUp(finger, p, canceled);
}

bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case EventKind::TouchDown: {
      // A touch still in Began makes the new press wait, so its start is visible for a frame
      // before it is cancelled.
      if (Touch* old = TouchOf(e.source)) {
        // A lost release: the old touch ends before the new one begins.
        if (old->phase == TouchPhase::Began) return false;
        EndTouch(*old, old->position, true);
      }
      BeginTouch(e.source, e.position, false);
      return true;
    }
    case EventKind::TouchMove:
      if (Touch* t = TouchOf(e.source)) MoveTouch(*t, e.position);
      return true;
    case EventKind::TouchUp:
    case EventKind::TouchCancel: {
      Touch* t = TouchOf(e.source);
      if (!t) return true;
      if (t->phase == TouchPhase::Began) return false;
      EndTouch(*t, e.kind == EventKind::TouchUp ? e.position : t->position, e.kind == EventKind::TouchCancel);
      return true;
    }
    case EventKind::MouseMove:
      mousePosition_ = e.position;
      if (Touch* t = TouchOf(kMouseSource)) MoveTouch(*t, e.position);
      return true;
    case EventKind::MouseButton: {
      int b = e.code;
      if (b < 0 || b >= kMouseButtonCount) return true;
      // A button changes direction at most once a frame here: press and release queued together
      // show as down in this frame and up in the next.
      if (!e.down && mouseDown_[b]) return false;
      if (e.down && mouseUp_[b]) return false;
      SetMouseButton(b, e.down);
      if (b == 0) {
        Touch* t = TouchOf(kMouseSource);
        // Button events carry no position, so the touch starts and ends at the last known pointer
        // position.
        if (e.down && !t) BeginTouch(kMouseSource, mousePosition_, true);
        else if (!e.down && t) EndTouch(*t, mousePosition_, false);
      }
      return true;
    }
    case EventKind::Key: {
      size_t k = size_t(e.code);
      // Key repeats from the platform end here and raise no second down flag.
      if (keys_[k] == e.down) return true;
      if (!e.down && keysDown_[k]) return false;
      if (e.down && keysUp_[k]) return false;
      keys_[k] = e.down;
      (e.down ? keysDown_ : keysUp_)[k] = true;
      return true;
    }
    // Takes effect at once instead of waiting, so a key pressed earlier in this frame has both its
    // down and up flags set.
    case EventKind::ReleaseAll: {
      for (size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k]) {
          keys_[k] = false;
          keysUp_[k] = true;
        }
      for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) EndTouch(t, t.position, true);
      }
      for (int b = 0; b < kMouseButtonCount; ++b) SetMouseButton(b, false);
      hasPrimary_ = false;
      return true;
    }
  }
  return true;
}

void Input::BeginFrame() {
  // Last frame's ended touches leave the list; the rest settle.
  for (size_t i = touches_.size(); i-- > 0;) {
    TouchPhase ph = touches_[i].phase;
    if (ph == TouchPhase::Ended || ph == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + long(i));
      sources_.erase(sources_.begin() + long(i));
    }
  }
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  keysDown_.reset();
  keysUp_.reset();
  std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
  std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);

  // Events that had to wait come first, then the new ones.
  std::vector<Event> events;
  events.swap(deferred_);
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.clear();
  size_t i = 0;
  // Stops at the first event that must wait; applying later ones past it would break their order,
  // such as a move overtaking its touch down.
  for (; i < events.size(); ++i)
    if (!Apply(events[i])) break;
  deferred_.assign(events.begin() + long(i), events.end());
}

}  // namespace engine
