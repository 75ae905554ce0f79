/*
 * Finds registered types by name in one process-wide registry; an unknown name gives null.
 */
#include "engine/assets/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

const ComponentTypeInfo* TypeRegistry::FindComponent(std::string_view name) const {
  // The map's std::less<> lets find take the string_view without building a std::string.
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : it->second;
}

const DataAssetTypeInfo* TypeRegistry::FindDataAsset(std::string_view name) const {
  auto it = dataAssets_.find(name);
  return it == dataAssets_.end() ? nullptr : it->second;
}

}  // namespace engine
