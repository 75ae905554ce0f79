// Fails when a screenshot is blank: one flat colour, or nearly so. Used by the window
// tests: a scene that did not draw (black window, missing sprites) is caught here.
//   kestrow_check_screenshot FILE [expected-width expected-height]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char* argv[]) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: %s FILE [width height]\n", argv[0]);
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return 1;
  if (argc == 4 && (s->w != std::atoi(argv[2]) || s->h != std::atoi(argv[3]))) {
    std::fprintf(stderr, "%s is %dx%d, expected %sx%s\n", argv[1], s->w, s->h, argv[2], argv[3]);
    return 1;
  }
  // Colours quantised to 4 bits a channel: gradients and anti-aliasing count, noise does not.
  std::map<unsigned, long> counts;
  long total = 0;
  for (int y = 0; y < s->h; y += 2) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + size_t(y) * size_t(s->pitch);
    for (int x = 0; x < s->w; x += 2) {
      const unsigned char* p = row + size_t(x) * 4;
      ++counts[(unsigned(p[0]) >> 4) << 8 | (unsigned(p[1]) >> 4) << 4 | (unsigned(p[2]) >> 4)];
      ++total;
    }
  }
  SDL_FreeSurface(s);
  long top = 0;
  for (const auto& [colour, n] : counts) top = n > top ? n : top;
  double share = total ? double(top) / double(total) : 1.0;
  std::printf("%s: %zu colours, the commonest covers %.1f%%\n", argv[1], counts.size(), share * 100);
  if (counts.size() < 24 || share > 0.6) {
    std::fprintf(stderr, "%s looks blank\n", argv[1]);
    return 1;
  }
  return 0;
}
