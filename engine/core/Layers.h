#pragma once
// Named layers (0..31) shared by physics filtering and queries. The names come from the
// project settings in content; layer 0 is always "Default".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kMaxLayers = 32;

void SetLayerNames(const std::vector<std::string>& names);
// -1 when no layer has that name.
int LayerFromName(std::string_view name);
const std::string& LayerName(int layer);
// Bit mask of the named layers; unknown names are ignored.
uint32_t LayerMask(const std::vector<std::string>& names);

}  // namespace engine
