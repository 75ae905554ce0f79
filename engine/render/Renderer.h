#pragma once
// The drawing interface the engine's render and UI layers talk to. The SDL backend draws
// for real; RecordingRenderer writes the calls down for tests. Everything here is in
// screen pixels: origin at the top-left corner of the window, y growing downwards.
//
// Sprites are named by their file under assets/sprites/ ("tower/tower.svg"). The backend
// loads and caches them at the size they are drawn at, so vector art stays sharp.
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

// How a sprite's pixels are coloured.
enum class SpriteMaterial {
  Default,     // the picture multiplied by the tint colour
  Silhouette,  // a flat shape in the tint colour: the hit flash of a unit
};

template <>
struct EnumTraits<SpriteMaterial> {
  static constexpr std::pair<std::string_view, SpriteMaterial> values[] = {
      {"Default", SpriteMaterial::Default}, {"Silhouette", SpriteMaterial::Silhouette}};
};

// Where text sits inside its box.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

template <>
struct EnumTraits<TextAnchor> {
  static constexpr std::pair<std::string_view, TextAnchor> values[] = {
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
};

// 0 = left / top, 1 = centre, 2 = right / bottom.
inline int HorizontalSlot(TextAnchor a) { return int(a) % 3; }
inline int VerticalSlot(TextAnchor a) { return int(a) / 3; }

struct SpriteDraw {
  std::string_view sprite;
  Rect dest;                  // the unrotated picture
  Vec2 origin;                // rotation centre, relative to dest's top-left corner
  float angle = 0;            // degrees, clockwise on screen
  bool flipX = false, flipY = false;
  Color tint = Color::White();
  SpriteMaterial material = SpriteMaterial::Default;
};

struct TextStyle {
  std::string_view font;      // file under assets/fonts/
  float size = 32;            // pixels
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;           // break lines at the box's width
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The drawable area in pixels.
  virtual Vec2 OutputSize() const = 0;
  virtual void Clear(Color color) = 0;
  virtual void DrawSprite(const SpriteDraw& draw) = 0;
  virtual void FillRect(const Rect& rect, Color color) = 0;
  virtual void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) = 0;

  // The sprite's own size in pixels (an SVG's width and height); {0, 0} when it cannot be loaded.
  virtual Vec2 SpriteSize(std::string_view sprite) = 0;
  // The size of the text's block when laid out with the style (wrapped at maxWidth if it wraps).
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) = 0;
};

}  // namespace engine
