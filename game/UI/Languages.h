/*
 * Defines the two interface languages and pairs each value with its spelling through the engine's
 * enum traits.
 */
#pragma once
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::UI {

enum class Languages { Turkish = 0, English = 1 };

}  // namespace Kestrow::UI

template <>
struct engine::EnumTraits<Kestrow::UI::Languages> {
  static constexpr std::pair<std::string_view, Kestrow::UI::Languages> values[] = {
      {"Turkish", Kestrow::UI::Languages::Turkish}, {"English", Kestrow::UI::Languages::English}};
};
