/*
 * Keeps one shared list of layer names, where a name's position is its layer index, and a version
 * that rises each time the list is replaced. ApplySortingLayers filters a project's list and hands
 * it to SetSortingLayerNames, which does the replacing. SortingLayersOf reads a project's names
 * without changing the shared list.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {
struct Registry {
  std::vector<std::string> names{"Default"};
  // Starts at 1 so that a cache still at version 0, as in a new SpriteRenderer, counts as out of
  // date.
  uint32_t version = 1;
};
Registry& Get() {
  static Registry r;
  return r;
}
}  // namespace

void SetSortingLayerNames(const std::vector<std::string>& names) {
  Registry& r = Get();
  r.names.clear();
  for (const auto& n : names)
    if (!n.empty() && std::find(r.names.begin(), r.names.end(), n) == r.names.end()) r.names.push_back(n);
  // Inserting at the front moves the other layers up by one: {"Back", "", "Back"} ends as
  // {"Default", "Back"}, with Back at index 1.
  if (std::find(r.names.begin(), r.names.end(), "Default") == r.names.end()) r.names.insert(r.names.begin(), "Default");
  ++r.version;
}

const std::vector<std::string>& SortingLayerNames() { return Get().names; }

int SortingLayerIndex(std::string_view name) {
  const auto& n = Get().names;
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return int(i);
  return -1;
}

uint32_t SortingLayersVersion() { return Get().version; }

std::vector<std::string> SortingLayersOf(const Json& project) {
  if (!project.is_object() || !project.contains("sortingLayers") || !project["sortingLayers"].is_array())
    return SortingLayerNames();
  std::vector<std::string> names;
  for (const auto& v : project["sortingLayers"])
    if (v.is_string()) names.push_back(v.get<std::string>());
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  return names;
}

void ApplySortingLayers(const Json& project, std::vector<std::string>* problems) {
  if (!project.is_object() || !project.contains("sortingLayers")) return;
  const Json& list = project["sortingLayers"];
  if (!list.is_array()) {
    if (problems) problems->push_back("/sortingLayers: expected an array of names");
    return;
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string()) {
      if (problems) problems->push_back("/sortingLayers/" + std::to_string(i) + ": expected a name");
      continue;
    }
    std::string n = list[i].get<std::string>();
    if (std::find(names.begin(), names.end(), n) != names.end()) {
      if (problems) problems->push_back("/sortingLayers/" + std::to_string(i) + ": '" + n + "' is declared twice");
      continue;
    }
    names.push_back(std::move(n));
  }
  // A list without a usable name still replaces the current one and leaves just Default, while a
  // missing or non-array list returned earlier and changed nothing.
  SetSortingLayerNames(names);
}

}  // namespace engine
