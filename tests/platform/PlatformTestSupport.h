/*
 * Opens an off-screen display, builds a renderer on it, and lets tests read drawn pixels back to
 * compare colours or count those that differ from a background.
 */
#pragma once
// An off-screen SDL renderer drawing the real content: no window, no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace platformtest {

struct Rgba {
  int r, g, b, a;
};

class Offscreen {
 public:
  explicit Offscreen(int width = 320, int height = 180) {
    std::string error;
    display = engine::sdl::SdlDisplay::OpenOffscreen(width, height, error);
    EXPECT_TRUE(display) << error;
    if (display) renderer = std::make_unique<engine::sdl::SdlRenderer>(display->renderer(), KESTROW_ASSETS_DIR);
  }

  Rgba Pixel(int x, int y) const {
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(display->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    // The pixel is one ARGB value: 0xFF204060 gives r 0x20, g 0x40, b 0x60 and a 0xFF.
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24)};
  }

  // Pixels inside the box that differ from the clear colour.
  int Ink(int x0, int y0, int w, int h, Rgba background) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        Rgba p = Pixel(x, y);
        // Channel differences are summed and alpha is left out: 10 in each channel makes 30 and is
        // not counted, 11 in each is.
        if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 30) ++n;
      }
    return n;
  }

  // Declared before renderer, so it is destroyed after the renderer built on it.
  std::unique_ptr<engine::sdl::SdlDisplay> display;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
};

}  // namespace platformtest
