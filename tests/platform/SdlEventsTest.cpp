/*
 * Builds SDL events by hand, sends them through SdlEventRouter and checks what reaches the
 * engine's Input or the lifecycle handler. No window is opened; the router is only told its sizes.
 * Input is read after a Frame, while lifecycle calls are read straight from the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlEvents.h"

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;
using engine::sdl::SdlEventRouter;

namespace {
// Writes calls down in order, so a test can compare the whole sequence and notice an extra pause
// or a missing resume.
struct Lifecycle : engine::sdl::LifecycleHandler {
  std::vector<std::string> log;
  void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
  void OnQuitRequested() override { log.push_back("quit"); }
};

struct Router {
  engine::Scene scene;
  // Taken from the scene, so stepping the scene updates this same Input; scene has to be declared
  // before it.
  Input& input = scene.System<Input>();
  Lifecycle lifecycle;
  SdlEventRouter router;
  Router() { router.SetSizes({1280, 720}, {2560, 1440}); }  // a high-DPI window
  void Send(const SDL_Event& e) { router.Handle(e, input, lifecycle); }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Send(e);
  }
  void Frame() { scene.Step(1.0f / 60); }
};

// SDL gives finger coordinates as fractions of the window from 0 to 1, unlike the window units of
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}
}  // namespace

TEST(SdlInputTest, FingersBecomeTouchesInRendererPixels) {
  Router t;
  t.Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  t.Frame();
  ASSERT_EQ(t.input.touchCount(), 1);
  // 0.5 of 2560 is 1280 and 0.25 of 1440 is 360: fractions scale by the pixel size, not the window
  // size.
  EXPECT_EQ(t.input.GetTouch(0).position, (Vec2{1280, 360}));
  t.Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  t.Frame();
  EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(SdlInputTest, MouseIsOneTouchAndMadeUpEventsAreIgnored) {
  Router t;
  t.Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  t.Send(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID));  // made up from a touch
  SDL_Event fake = Finger(SDL_FINGERDOWN, 3, 0.9f, 0.9f);
  fake.tfinger.touchId = SDL_MOUSE_TOUCHID;  // made up from the mouse
  t.Send(fake);
  t.Frame();
  ASSERT_EQ(t.input.touchCount(), 1);
  EXPECT_TRUE(t.input.GetTouch(0).fromMouse);
  EXPECT_EQ(t.input.GetTouch(0).position, (Vec2{200, 100}));  // window units to pixels
  EXPECT_TRUE(t.input.GetMouseButtonDown(0));
}

TEST(SdlInputTest, KeysWithoutRepeats) {
  Router t;
  t.Send(KeyEvent(SDL_KEYDOWN, SDLK_k));
  t.Frame();
  EXPECT_TRUE(t.input.GetKeyDown(Key::K));
  // A repeat must not count as a new press, yet the key stays held.
  t.Send(KeyEvent(SDL_KEYDOWN, SDLK_k, true));
  t.Frame();
  EXPECT_FALSE(t.input.GetKeyDown(Key::K));
  EXPECT_TRUE(t.input.GetKey(Key::K));
  EXPECT_EQ(engine::sdl::KeyFromSdl(SDLK_AC_BACK), Key::Escape);
  EXPECT_EQ(engine::sdl::KeyFromSdl(SDLK_7), Key::Num7);
  EXPECT_EQ(engine::sdl::KeyFromSdl(SDLK_F3), Key::F3);
}

TEST(SdlInputTest, BackgroundFocusAndMinimisePauseOnceAndResumeWhenAllIsBack) {
  Router t;
  // Losing focus pauses, and minimising while paused adds nothing. Restoring is not enough to
  // resume; gaining focus is. That gives the first pair in the log, and the trip to the background
  // and back gives the second.
  t.Window(SDL_WINDOWEVENT_FOCUS_LOST);
  t.Window(SDL_WINDOWEVENT_MINIMIZED);
  t.Window(SDL_WINDOWEVENT_RESTORED);  // still without focus
  t.Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  t.Send(bg);
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  t.Send(bg);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  t.Send(quit);
  EXPECT_EQ(t.lifecycle.log, (std::vector<std::string>{"pause", "resume", "pause", "resume", "quit"}));
}

TEST(SdlInputTest, LosingFocusReleasesHeldKeys) {
  Router t;
  t.Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
  t.Frame();
  // No key-up event is sent, so the loss of focus itself has to release the key.
  t.Window(SDL_WINDOWEVENT_FOCUS_LOST);
  t.Frame();
  EXPECT_FALSE(t.input.GetKey(Key::Space));
}
