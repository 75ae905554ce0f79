/*
 * Defines the key and mouse button numbers that Input uses directly as indexes into its state,
 * along with the text name of each key.
 */
#pragma once
// Keyboard keys the game may test. The platform maps its own key codes onto these.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace engine {

// Values run without gaps from Unknown at 0, so A is 1 and Num0 is 27. Count has to stay last,
// because it sizes Input's bitsets and a key placed after it would not fit.
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count,
};

template <>
struct EnumTraits<Key> {
  // Kept by hand beside the enum: a new key needs its pair here as well. Count has none, being a
  // size and not a key.
  static constexpr std::pair<std::string_view, Key> values[] = {
      {"Unknown", Key::Unknown}, {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E},
      {"F", Key::F}, {"G", Key::G}, {"H", Key::H}, {"I", Key::I}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L},
      {"M", Key::M}, {"N", Key::N}, {"O", Key::O}, {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R}, {"S", Key::S},
      {"T", Key::T}, {"U", Key::U}, {"V", Key::V}, {"W", Key::W}, {"X", Key::X}, {"Y", Key::Y}, {"Z", Key::Z},
      {"Num0", Key::Num0}, {"Num1", Key::Num1}, {"Num2", Key::Num2}, {"Num3", Key::Num3}, {"Num4", Key::Num4},
      {"Num5", Key::Num5}, {"Num6", Key::Num6}, {"Num7", Key::Num7}, {"Num8", Key::Num8}, {"Num9", Key::Num9},
      {"Space", Key::Space}, {"Return", Key::Return}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace},
      {"Tab", Key::Tab}, {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down},
      {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift}, {"LeftControl", Key::LeftControl},
      {"RightControl", Key::RightControl}, {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4},
      {"F5", Key::F5}, {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10},
      {"F11", Key::F11}, {"F12", Key::F12}};
};

// Left must remain 0: Input ties button 0 to the mouse's touch and to the first finger.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
// One more than the highest button value; Input ignores button events from this number up.
constexpr int kMouseButtonCount = 3;

}  // namespace engine
