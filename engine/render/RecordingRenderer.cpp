/*
 * Each draw call is copied into a Call and appended to one list, so the list's order is the
 * drawing order. Clear empties that list at the start of a frame. The pointers returned by
 * Sprites, Texts, FindSprite and FindText point into it, so they must not be used after a later
 * Clear or draw call. Sizes come from a table and plain arithmetic, without loading an image or a
 * font.
 */
#include "engine/render/RecordingRenderer.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace engine {

void RecordingRenderer::Clear(Color color) {
  calls_.clear();
  clearColor_ = color;
  ++frames_;
}

void RecordingRenderer::DrawSprite(const SpriteDraw& d) {
  Call c{};
  c.kind = Kind::Sprite;
  // SpriteDraw holds a view, so the name is copied to outlive the caller's string.
  c.name = std::string(d.sprite);
  c.rect = d.dest;
  c.origin = d.origin;
  c.angle = d.angle;
  c.flipX = d.flipX;
  c.flipY = d.flipY;
  c.color = d.tint;
  c.material = d.material;
  calls_.push_back(std::move(c));
}

void RecordingRenderer::FillRect(const Rect& rect, Color color) {
  Call c{};
  c.kind = Kind::Rect;
  c.rect = rect;
  c.color = color;
  calls_.push_back(std::move(c));
}

void RecordingRenderer::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  Call c{};
  c.kind = Kind::Text;
  c.name = std::string(utf8);
  c.rect = box;
  c.color = style.color;
  c.font = std::string(style.font);
  c.fontSize = style.size;
  c.alignment = style.alignment;
  c.wrap = style.wrap;
  calls_.push_back(std::move(c));
}

Vec2 RecordingRenderer::SpriteSize(std::string_view sprite) {
  if (sprite.empty()) return {};
  auto it = spriteSizes_.find(sprite);
  return it == spriteSizes_.end() ? defaultSpriteSize_ : it->second;
}

Vec2 RecordingRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  float advance = style.size * 0.5f;
  float lineHeight = style.size * 1.2f;
  // At size 20 a character is 10 wide, so a maxWidth of 55 fits 5 on a line. The minimum of one
  // keeps a box narrower than a character wrapping after each one.
  size_t perLine = style.wrap && maxWidth > 0 ? std::max<size_t>(1, size_t(maxWidth / advance)) : SIZE_MAX;
  size_t lines = 1, column = 0, widest = 0;
  for (char32_t cp : DecodeUtf8(utf8)) {
    // A full line breaks when the next character arrives, so text that exactly fills a line adds
    // no empty one, and a newline right after it breaks once. Twelve characters at 5 per line
    // become 5, 5 and 2, which at size 20 measures 50 x 72.
    if (cp == U'\n' || column == perLine) {
      widest = std::max(widest, column);
      column = 0;
      ++lines;
      if (cp == U'\n') continue;
    }
    ++column;
  }
  widest = std::max(widest, column);
  return {float(widest) * advance, float(lines) * lineHeight};
}

std::vector<const RecordingRenderer::Call*> RecordingRenderer::Sprites() const {
  std::vector<const Call*> out;
  for (const Call& c : calls_)
    if (c.kind == Kind::Sprite) out.push_back(&c);
  return out;
}

std::vector<const RecordingRenderer::Call*> RecordingRenderer::Texts() const {
  std::vector<const Call*> out;
  for (const Call& c : calls_)
    if (c.kind == Kind::Text) out.push_back(&c);
  return out;
}

const RecordingRenderer::Call* RecordingRenderer::FindSprite(std::string_view sprite) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->kind == Kind::Sprite && it->name == sprite) return &*it;
  return nullptr;
}

const RecordingRenderer::Call* RecordingRenderer::FindText(std::string_view text) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->kind == Kind::Text && it->name == text) return &*it;
  return nullptr;
}

std::vector<std::string> RecordingRenderer::SpriteOrder() const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    if (c.kind == Kind::Sprite) out.push_back(c.name);
  return out;
}

}  // namespace engine
