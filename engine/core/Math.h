/*
 * Supplies plain 2D vector and colour arithmetic that works on copies, with most of it usable in
 * constant expressions. Nothing is clamped or checked except where a function does so itself:
 * dividing by zero follows float rules, and both Lerps go past their ends when t is outside 0..1.
 */
#pragma once
// Small value types shared by every engine module: 2D vectors in world units and RGBA colours.
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // A vector of length 1e-6 or less gives (0, 0) instead of a division by almost nothing, so
  // callers can't count on a result of length 1.
  Vec2 Normalized() const {
    float l = Length();
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // With a.x = 0, b.x = 10 and t = 1.5 this gives 15; clamp t first where that is unwanted.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Rotates counter-clockwise by degrees.
  Vec2 Rotated(float degrees) const {
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Colour with components 0..1 (alpha 1 = opaque).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

// NaN fails both comparisons and comes back unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Lands exactly on the target instead of overshooting: from 3 towards 10 by 2 gives 5, from 9
// gives 10. maxDelta must not be negative, or the value moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
