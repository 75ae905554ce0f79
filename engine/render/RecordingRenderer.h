#pragma once
// A Renderer that draws nothing and writes every call down, for tests: what would have
// been drawn, in which order, with which tint and material. Each Clear starts a new frame,
// so after a Step the calls describe that frame.
//
// Text is measured with a fixed-width stand-in (every character is 0.5 x size wide, lines
// are 1.2 x size apart), which is enough to test layout against.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
 public:
  enum class Kind { Sprite, Rect, Text };

  struct Call {
    Kind kind;
    std::string name;  // sprite name or text
    Rect rect;         // dest / rect / text box
    Vec2 origin;
    float angle = 0;
    bool flipX = false, flipY = false;
    Color color;       // tint / fill / text colour
    SpriteMaterial material = SpriteMaterial::Default;
    std::string font;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
  };

  explicit RecordingRenderer(Vec2 outputSize = {1920, 1080}) : outputSize_(outputSize) {}

  // Sprites answer this size unless given their own; an empty name never loads.
  void SetDefaultSpriteSize(Vec2 pixels) { defaultSpriteSize_ = pixels; }
  void SetSpriteSize(const std::string& sprite, Vec2 pixels) { spriteSizes_[sprite] = pixels; }
  void SetOutputSize(Vec2 size) { outputSize_ = size; }

  Vec2 OutputSize() const override { return outputSize_; }
  void Clear(Color color) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void FillRect(const Rect& rect, Color color) override;
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override;
  Vec2 SpriteSize(std::string_view sprite) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<const Call*> Sprites() const;
  std::vector<const Call*> Texts() const;
  // The last call that drew this sprite or text, or null.
  const Call* FindSprite(std::string_view sprite) const;
  const Call* FindText(std::string_view text) const;
  // Names of the drawn sprites in drawing order.
  std::vector<std::string> SpriteOrder() const;
  Color clearColor() const { return clearColor_; }
  int frames() const { return frames_; }

 private:
  Vec2 outputSize_;
  Vec2 defaultSpriteSize_{100, 100};
  std::map<std::string, Vec2, std::less<>> spriteSizes_;
  std::vector<Call> calls_;
  Color clearColor_ = Color::Clear();
  int frames_ = 0;
};

}  // namespace engine
