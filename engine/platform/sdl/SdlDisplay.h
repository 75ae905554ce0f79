#pragma once
// Where the game draws: the game window, or an off-screen picture for headless screenshots
// (a software renderer on a plain surface: no window, no display, the same pixels on every
// machine).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

class SdlDisplay {
 public:
  // Opens a resizable window. Null (with `error` set) when there is no display.
  static std::unique_ptr<SdlDisplay> OpenWindow(const std::string& title, int width, int height, std::string& error);
  static std::unique_ptr<SdlDisplay> OpenOffscreen(int width, int height, std::string& error);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  bool hasWindow() const { return window_ != nullptr; }

  // Renderer pixels, and the window size in the units mouse events use.
  Vec2 OutputSize() const;
  Vec2 WindowSize() const;
  // The desktop's resolution (the offscreen picture's size without a window).
  Vec2 NativeSize() const;

  // Takes the screen's size into engine::Screen() and applies the resolution it asks for.
  void SyncScreen(ScreenState& screen);
  void Present();
  // Writes what has been drawn since the last Present as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

 private:
  SdlDisplay() = default;
  void Apply(const ResolutionRequest& r);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool ownsVideo_ = false;
};

}  // namespace engine::sdl
