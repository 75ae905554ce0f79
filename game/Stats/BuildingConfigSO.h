#pragma once
// Type Object: how the tower grows with its level: at which levels one more character slot
// opens, and at which level each skin becomes the tower's image (the skin's own level).
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"
#include "game/Item/ItemSO.h"

namespace Kestrow::Stats {

struct ImageData {
  Item::ItemSO* towerSkin = nullptr;

  static void DeclareFields(engine::Fields<ImageData>& f) { f.Add("towerSkin", &ImageData::towerSkin); }
};

class BuildingConfigSO : public engine::DataAsset {
 public:
  std::vector<int> levelsForChanging;  // tower levels at which one more slot opens
  std::vector<ImageData> imageData;

  static void DeclareFields(engine::Fields<BuildingConfigSO>& f) {
    f.Add("levelsForChanging", &BuildingConfigSO::levelsForChanging);
    f.Add("imageData", &BuildingConfigSO::imageData);
  }

  // Whether reaching `towerLevel` opens one more slot.
  bool OpensSlotAt(int towerLevel) const;
  // The skin that becomes the tower's image at `towerLevel`, or none.
  const Item::ItemSO* SkinAt(int towerLevel) const;

  void Validate(std::vector<std::string>& problems) const override;
};

}  // namespace Kestrow::Stats
