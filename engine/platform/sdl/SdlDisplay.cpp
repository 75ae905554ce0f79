#include "engine/platform/sdl/SdlDisplay.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine::sdl {

std::unique_ptr<SdlDisplay> SdlDisplay::OpenWindow(const std::string& title, int width, int height,
                                                   std::string& error) {
  // One finger is one touch, the mouse is the mouse: we do the mapping ourselves.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlDisplay> d(new SdlDisplay());
  d->ownsVideo_ = true;
  // Without a display SDL quietly falls back to a driver that shows nothing; that is only
  // what the user wants when they asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string chosen = driver ? driver : "";
  if ((chosen == "offscreen" || chosen == "dummy") && !(asked && chosen == asked)) {
    error = "no display found (SDL could only start its '" + chosen + "' video driver)";
    return nullptr;
  }
  d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!d->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!d->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  return d;
}

std::unique_ptr<SdlDisplay> SdlDisplay::OpenOffscreen(int width, int height, std::string& error) {
  std::unique_ptr<SdlDisplay> d(new SdlDisplay());
  d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!d->surface_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
  if (!d->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  return d;
}

SdlDisplay::~SdlDisplay() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlDisplay::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

Vec2 SdlDisplay::WindowSize() const {
  if (!window_) return OutputSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 SdlDisplay::NativeSize() const {
  if (window_) {
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) == 0) return {float(mode.w), float(mode.h)};
  }
  return OutputSize();
}

void SdlDisplay::Apply(const ResolutionRequest& r) {
  if (!window_) return;
#if defined(__EMSCRIPTEN__)
  // In the browser the page sizes the canvas (it fills the window) and takes it full screen on
  // the first tap (web/shell.html); a size set from here would only fight the page's CSS.
  (void)r;
#else
  if (r.fullScreen) {
    // On the desktop the game keeps its window: a game made for phones, taking over a monitor at
    // every start, is more in the way than full screen is worth. A full-screen request is read
    // as its share of the native resolution, applied to the window: drawn that much smaller and
    // scaled up, as the phone would show it.
    Vec2 native = NativeSize();
    if (r.width < int(native.x) || r.height < int(native.y)) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      int lw = std::max(1, int(std::lround(double(w) * r.width / native.x)));
      int lh = std::max(1, int(std::lround(double(h) * r.height / native.y)));
      SDL_RenderSetLogicalSize(renderer_, lw, lh);
    } else {
      SDL_RenderSetLogicalSize(renderer_, 0, 0);
    }
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_SetWindowSize(window_, r.width, r.height);
  }
#endif
}

void SdlDisplay::SyncScreen(ScreenState& screen) {
  screen.SetDeferRequests(window_ != nullptr);
  if (auto request = screen.TakeRequest()) Apply(*request);
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  Vec2 out = lw > 0 && lh > 0 ? Vec2{float(lw), float(lh)} : OutputSize();
  screen.SetSize(int(out.x), int(out.y));
  Vec2 native = NativeSize();
  screen.SetNative(int(native.x), int(native.y));
  screen.SetFullScreen(window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlDisplay::Present() {
  if (window_) SDL_RenderPresent(renderer_);
}

bool SdlDisplay::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  Vec2 size = OutputSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) error = SDL_GetError();
  if (ok) {
    // The picture is opaque whatever the renderer left in the alpha channel.
    SDL_LockSurface(shot);
    for (int y = 0; y < shot->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + size_t(y) * size_t(shot->pitch));
      for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
    SDL_UnlockSurface(shot);
    ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) error = IMG_GetError();
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine::sdl
