/*
 * Ties each theme's number to its printable name, which the save data and the warnings use.
 */
#pragma once
// The four dressings of the battlefield. The number indexes BackgroundData.backgroundTypes.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::Theme {

enum class ThemeType { Forest = 0, Dark = 1, Snow = 2, Sugar = 3 };

// Grows with the enum: GetBoss clamps to kThemeCount - 1, so a theme beyond it would draw Sugar's
// bosses.
inline constexpr int kThemeCount = 4;

}  // namespace Kestrow::Theme

template <>
struct engine::EnumTraits<Kestrow::Theme::ThemeType> {
  static constexpr std::pair<std::string_view, Kestrow::Theme::ThemeType> values[] = {
      {"Forest", Kestrow::Theme::ThemeType::Forest},
      {"Dark", Kestrow::Theme::ThemeType::Dark},
      {"Snow", Kestrow::Theme::ThemeType::Snow},
      {"Sugar", Kestrow::Theme::ThemeType::Sugar}};
};
