#pragma once
// Named sorting layers, drawn in the order they are declared (the first is at the back).
// The names come from the "sortingLayers" list of project.json; "Default" is always one
// of them (at the front when the list does not place it).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

void SetSortingLayerNames(const std::vector<std::string>& names);
const std::vector<std::string>& SortingLayerNames();
// -1 when no sorting layer has that name.
int SortingLayerIndex(std::string_view name);
// Bumped whenever the names change, so cached indices know to look again.
uint32_t SortingLayersVersion();

// Reads the "sortingLayers" list of project settings. Problems are described in
// `problems`; valid names are applied even when some entries are not.
void ApplySortingLayers(const Json& project, std::vector<std::string>* problems = nullptr);
// The names a project declares (the current names when it declares none).
std::vector<std::string> SortingLayersOf(const Json& project);

}  // namespace engine
