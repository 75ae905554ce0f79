#pragma once
// The browser build's half of the page (web/shell.html and web/kestrow-pre.js are the other):
// the values the game publishes in window.kestrowState for the page and for the browser test
// (tests/web/), and how a failure to start reaches the player. Built for emscripten only.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/ui/Button.h"

namespace engine {
class Scene;
}
namespace engine::sdl {
class SdlDisplay;
}

namespace kestrow_app::web {

// window.kestrowState, refreshed after every frame:
//   frames       frames played so far
//   touches      fingers put down on the screen (a mouse click is not a touch)
//   wave         the wave the game controller is on (1 = the first), or null without one
//   inBattle     a battle is running; inMenu: the menu is up (null without a controller)
//   enemies      enemies on the field (active objects tagged "Enemy")
//   startButton  the start-wave button's rectangle in CSS pixels {x, y, width, height} while it
//                is shown, else null; startClicks: how often it was clicked; startListeners:
//                how many handlers of the game's own listen to those clicks
//   paused       the game is in the background (the page is hidden or lost the focus)
//   firstFrameMs milliseconds from navigation to the end of the first frame
//   guideTap     what a new game's tutorial step waits to be touched on, while it holds the game
//                (the knight's slot), in CSS pixels, else null
class PageState {
 public:
  // Looks up the game controller and the start-wave button in the loaded scene.
  void Attach(engine::Scene& scene);
  void NoteEvent(const SDL_Event& event);
  void Publish(engine::Scene& scene, const engine::sdl::SdlDisplay& display, uint64_t frames, bool paused);

 private:
  void FindStartButton(engine::Scene& scene);
  static bool CssRectOf(engine::GameObject& o, const engine::sdl::SdlDisplay& display, engine::Rect& css);

  engine::Handle<engine::Component> controller_;
  engine::Handle<engine::Button> startButton_;
  engine::Handle<engine::Component> playerGuide_;
  int touches_ = 0;
  int startClicks_ = 0;
};

// Records in kestrowState.startup[phase] when a phase of the start-up ended (milliseconds after
// navigation): where the time before the first frame goes.
void MarkStartup(const char* phase);

// Puts `message` over the page (and into kestrowState.error).
void ShowFailure(const std::string& message);

}  // namespace kestrow_app::web
