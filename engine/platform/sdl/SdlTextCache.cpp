/*
 * Turns strings into textures and hands the same texture back while font, size, wrap width,
 * alignment and text stay the same. Get looks these up as one key; on a miss it checks the glyphs,
 * renders a surface, uploads it and stores the result stamped with the current frame. EndFrame
 * advances that frame count and destroys entries left idle too long, so nothing is released unless
 * it is called every frame. Fonts, once opened, stay open until the cache is destroyed.
 */
#include "engine/platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ContentFile.h"
#include "engine/render/Utf8.h"

namespace engine::sdl {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {
  if (!TTF_WasInit() && TTF_Init() != 0) LogError("SDL_ttf: ", TTF_GetError());
}

// Has to run before the renderer is destroyed, because SDL frees a renderer's textures along with
// it. Fonts are closed only while SDL_ttf is still initialised, since closing one after TTF_Quit
// is not allowed.
SdlTextCache::~SdlTextCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  if (TTF_WasInit())
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* SdlTextCache::Font(std::string_view font, int pixelSize) {
  auto key = std::make_pair(std::string(font), pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // A failure is remembered by name alone, so a font that could not be opened is logged once and
  // not looked for on disk again at any size.
  if (std::find(failedFonts_.begin(), failedFonts_.end(), key.first) != failedFonts_.end()) return nullptr;
  if (!IsPlainContentPath(font)) {
    LogError("font '", font, "' is not a plain path inside fonts/");
    failedFonts_.push_back(key.first);
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont((folder_ / key.first).string().c_str(), pixelSize);
  if (!f) {
    LogError("cannot open font '", font, "': ", TTF_GetError());
    failedFonts_.push_back(key.first);
    return nullptr;
  }
  fonts_.emplace(std::move(key), f);
  return f;
}

std::vector<char32_t> SdlTextCache::MissingGlyphs(std::string_view font, std::string_view utf8) {
  std::vector<char32_t> missing;
  TTF_Font* f = Font(font, 16);
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
    if (!f || !TTF_GlyphIsProvided32(f, Uint32(cp))) missing.push_back(cp);
  }
  return missing;
}

void SdlTextCache::CheckGlyphs(std::string_view font, std::string_view utf8) {
  key_.assign(font);
  key_ += '\n';
  key_ += utf8;
  if (checked_.find(key_) != checked_.end()) return;
  if (checked_.size() > 4096) checked_.clear();  // counters make endless new texts; forget old ones
  checked_.emplace(key_, true);
  std::vector<char32_t> missing = MissingGlyphs(font, utf8);
  if (!missing.empty())
    LogWarning("font '", font, "' has no glyph for U+", std::hex, uint32_t(missing.front()), std::dec, " in \"", utf8,
               "\"");
}

SDL_Surface* SdlTextCache::RenderSurface(std::string_view font, int pixelSize, std::string_view utf8, int wrapWidth,
                                         int align) {
  TTF_Font* f = Font(font, pixelSize);
  if (!f || utf8.empty()) return nullptr;
  // Alignment is state kept on the font object, which all texts of this font and size share, so it
  // is set again before each render.
  TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                 : TTF_WRAPPED_ALIGN_LEFT);
  std::string text(utf8);  // SDL_ttf wants a terminated string
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  Uint32(std::max(0, wrapWidth)));
  if (!s) LogError("cannot render text \"", utf8, "\": ", TTF_GetError());
  return s;
}

SdlTextCache::Rendered SdlTextCache::Get(std::string_view font, int pixelSize, std::string_view utf8, int wrapWidth,
                                         int align) {
  if (utf8.empty() || pixelSize <= 0) return {};
  key_.clear();
  // The line breaks keep neighbouring fields apart: without them size 12 with wrap 3 and size 1
  // with wrap 23 would both read "123".
  key_ += font;
  key_ += '\n';
  key_ += std::to_string(pixelSize);
  key_ += '\n';
  key_ += std::to_string(wrapWidth);
  key_ += '\n';
  key_ += char('0' + align);
  key_ += '\n';
  key_ += utf8;
  auto it = entries_.find(key_);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return {it->second.texture, it->second.width, it->second.height};
  }
  // The copy is needed because CheckGlyphs builds its own key in key_, and the entry below must be
  // stored under this one.
  std::string key = key_;
  CheckGlyphs(font, utf8);
  SDL_Surface* s = RenderSurface(font, pixelSize, utf8, wrapWidth, align);
  if (!s) return {};
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Entry e{t, s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!t) {
    LogError("cannot make a texture of text \"", utf8, "\": ", SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // The cache keeps ownership of the texture; callers may use it only until EndFrame drops the
  // entry.
  entries_.emplace(std::move(key), e);
  return {e.texture, e.width, e.height};
}

// Renders the whole text and throws the surface away, and nothing is cached, so each call costs a
// full render.
Vec2 SdlTextCache::Measure(std::string_view font, int pixelSize, std::string_view utf8, int wrapWidth) {
  if (utf8.empty()) return {};
  SDL_Surface* s = RenderSurface(font, pixelSize, utf8, wrapWidth, 0);
  if (!s) return {};
  Vec2 size{float(s->w), float(s->h)};
  SDL_FreeSurface(s);
  return size;
}

void SdlTextCache::EndFrame(uint64_t maxIdleFrames) {
  ++frame_;
  // Sweeps only every 30th frame, so an entry can outlive its limit a little: last used at frame 1
  // with a limit of 120, it survives the sweep at 120 and goes at 150.
  if (frame_ % 30 != 0) return;
  std::erase_if(entries_, [&](const auto& kv) {
    if (frame_ - kv.second.lastUsed <= maxIdleFrames) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}

}  // namespace engine::sdl
