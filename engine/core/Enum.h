#pragma once
// Names of enumeration values, for content files and save files (which store names, not
// numbers). A type opts in by specialising EnumTraits with a table of {name, value}.
//
//   template <> struct engine::EnumTraits<Kestrow::Stats::Stat> {
//     static constexpr std::pair<std::string_view, Kestrow::Stats::Stat> values[] = {{"Health", ...}, ...};
//   };
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <typename E>
struct EnumTraits;  // specialise with `static constexpr std::pair<std::string_view, E> values[]`

template <typename E, typename = void>
struct HasEnumTraits : std::false_type {};
template <typename E>
struct HasEnumTraits<E, std::void_t<decltype(EnumTraits<E>::values)>> : std::true_type {};

template <typename E>
std::string_view EnumToString(E value) {
  for (const auto& [name, v] : EnumTraits<E>::values)
    if (v == value) return name;
  return {};
}

template <typename E>
std::optional<E> EnumFromString(std::string_view name) {
  for (const auto& [n, v] : EnumTraits<E>::values)
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace engine
