#pragma once
// Type Object: an authored asset of tuning data (a stat table, a wave plan, an ability
// definition), loaded once from assets/data/ and shared by everything that refers to it
// for the whole run. Changes made at run time stay in memory; the save file stores them.
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  DataAsset() = default;
  DataAsset(const DataAsset&) = delete;
  DataAsset& operator=(const DataAsset&) = delete;

  // The content id: its path under assets/data/ without ".json" ("stats/progression").
  const std::string& id() const { return id_; }
  const DataAssetTypeInfo& typeInfo() const { return *type_; }

  // Called once every asset and template of the load has its fields; report content
  // faults that a field's type alone cannot catch (an empty table, a bad range).
  virtual void Validate(std::vector<std::string>& /*problems*/) const {}

 private:
  friend class AssetDatabase;
  std::string id_;
  const DataAssetTypeInfo* type_ = nullptr;
};

}  // namespace engine
