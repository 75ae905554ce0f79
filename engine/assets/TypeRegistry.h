#pragma once
// Names every component and data-asset type that content may use. The names are the
// qualified ones ("Kestrow.Stats.Health") that templates and save files carry. Modules
// register their types from an explicit function at start-up (static initialisers in a
// static library would be dropped by the linker).
#include <map>
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace engine {

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  template <typename T>
  void RegisterComponent(std::string name) {
    ComponentTypeInfo& info = ComponentTypeOf<T>();
    info.name = name;
    components_[std::move(name)] = &info;
  }
  template <typename T>
  void RegisterDataAsset(std::string name) {
    DataAssetTypeInfo& info = DataAssetTypeOf<T>();
    info.name = name;
    dataAssets_[std::move(name)] = &info;
  }

  const ComponentTypeInfo* FindComponent(std::string_view name) const;
  const DataAssetTypeInfo* FindDataAsset(std::string_view name) const;
  const std::map<std::string, ComponentTypeInfo*, std::less<>>& components() const { return components_; }
  const std::map<std::string, DataAssetTypeInfo*, std::less<>>& dataAssets() const { return dataAssets_; }

 private:
  std::map<std::string, ComponentTypeInfo*, std::less<>> components_;
  std::map<std::string, DataAssetTypeInfo*, std::less<>> dataAssets_;
};

}  // namespace engine
