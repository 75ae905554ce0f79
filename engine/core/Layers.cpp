/*
 * Keeps one program-wide list of names whose position is the layer number, and answers lookups
 * both ways. Setting the list replaces it whole, so numbers and masks taken earlier are not
 * adjusted.
 */
#include "engine/core/Layers.h"

#include <cstdint>

namespace engine {
namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void SetLayerNames(const std::vector<std::string>& names) {
  auto& n = Names();
  n = names;
  if (n.empty() || n[0] != "Default") n.insert(n.begin(), "Default");
  // Trimmed after the insertion, so 32 names lacking "Default" lose their last. It also keeps
  // LayerMask's shift below 32.
  if (n.size() > size_t(kMaxLayers)) n.resize(kMaxLayers);
}

int LayerFromName(std::string_view name) {
  const auto& n = Names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return int(i);
  return -1;
}

const std::string& LayerName(int layer) {
  static const std::string none;
  const auto& n = Names();
  return layer >= 0 && size_t(layer) < n.size() ? n[size_t(layer)] : none;
}

uint32_t LayerMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (const auto& name : names) {
    int l = LayerFromName(name);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace engine
