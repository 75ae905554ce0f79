/*
 * Translates SDL events into calls on Input and on the LifecycleHandler. Mouse and finger
 * positions both come out in renderer pixels, worked out from the sizes last given to SetSizes, so
 * that call belongs before Handle and again after a resize. Lost focus and a minimized window are
 * remembered separately but share one paused state, and the handler is told only when that state
 * changes.
 */
#include "engine/platform/sdl/SdlEvents.h"

namespace engine::sdl {

// The three ranges rely on Key listing its letters, digits and function keys consecutively, as SDL
// does: SDLK_c is SDLK_a + 2 and so becomes Key::A + 2.
Key KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return Key::Unknown;
  }
}

// ToPixels divides by the window size, so a zero or negative side becomes 1.
void SdlEventRouter::SetSizes(Vec2 windowSize, Vec2 outputSize) {
  windowSize_ = {windowSize.x > 0 ? windowSize.x : 1, windowSize.y > 0 ? windowSize.y : 1};
  outputSize_ = {outputSize.x > 0 ? outputSize.x : 1, outputSize.y > 0 ? outputSize.y : 1};
}

// With an 800x600 window and a 1600x1200 output, the mouse at (100, 50) lands on pixel (200, 100).
Vec2 SdlEventRouter::ToPixels(float x, float y) const {
  return {x * outputSize_.x / windowSize_.x, y * outputSize_.y / windowSize_.y};
}

// Losing focus and being minimized may both arrive for one user action; the second finds the state
// already set and does not call the handler again.
void SdlEventRouter::SetPaused(bool paused, LifecycleHandler& lifecycle) {
  if (paused == paused_) return;
  paused_ = paused;
  lifecycle.OnApplicationPause(paused);
}

void SdlEventRouter::Handle(const SDL_Event& e, Input& input, LifecycleHandler& lifecycle) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      lifecycle.OnQuitRequested();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // A key or button let go while the app is away may not be reported here, so what is held is
      // queued for release before the pause.
      input.QueueReleaseAll();
      SetPaused(true, lifecycle);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      // Coming to the foreground overrides both flags, so an earlier focus loss cannot keep the
      // app paused.
      minimized_ = focusLost_ = false;
      SetPaused(false, lifecycle);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost_ = true;
          input.QueueReleaseAll();
          SetPaused(true, lifecycle);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost_ = false;
          // Resuming needs both flags clear: after a focus loss and a minimize, whichever of the
          // two is undone last ends the pause.
          if (!minimized_) SetPaused(false, lifecycle);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          input.QueueReleaseAll();
          SetPaused(true, lifecycle);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          minimized_ = false;
          if (!focusLost_) SetPaused(false, lifecycle);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The sizes used by ToPixels stay as they are until SetSizes is called.
          lifecycle.OnResized();
          break;
#if defined(__EMSCRIPTEN__)
        // A browser tab that is switched away from, or a phone that locks or goes to the home
        // screen, only hides the page: that is the web's going to the background (the last
        // chance to save before the tab may be killed) and coming back.
        case SDL_WINDOWEVENT_HIDDEN:
          minimized_ = true;
          input.QueueReleaseAll();
          SetPaused(true, lifecycle);
          break;
        case SDL_WINDOWEVENT_SHOWN:
          minimized_ = false;
          if (!focusLost_) SetPaused(false, lifecycle);
          break;
#endif
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.QueueMouseMove(ToPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) break;
      // The position goes in ahead of the button, so a click counts where it happened even if no
      // motion event came before it.
      input.QueueMouseMove(ToPixels(float(e.button.x), float(e.button.y)));
      input.QueueMouseButton(MouseButton(b), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Finger positions are 0..1 across the window.
      Vec2 p{e.tfinger.x * outputSize_.x, e.tfinger.y * outputSize_.y};
      // The finger's id stays the same from down to up, which keeps several fingers apart.
      int64_t source = int64_t(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) input.QueueTouchDown(source, p);
      else if (e.type == SDL_FINGERMOTION) input.QueueTouchMove(source, p);
      else input.QueueTouchUp(source, p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats of a held key are dropped, so it gives one down and one up.
      if (e.key.repeat) break;
      input.QueueKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl
