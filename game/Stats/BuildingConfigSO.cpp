/*
 * Finds by linear search which tower levels open a slot or bring a skin, and reports image entries
 * with a missing or wrong skin.
 */
#include "game/Stats/BuildingConfigSO.h"

#include <algorithm>
#include <string>

namespace Kestrow::Stats {

bool BuildingConfigSO::OpensSlotAt(int towerLevel) const {
  return std::find(levelsForChanging.begin(), levelsForChanging.end(), towerLevel) != levelsForChanging.end();
}

const Item::ItemSO* BuildingConfigSO::SkinAt(int towerLevel) const {
  // Entries without a skin are skipped; if two skins share an unlock level, the first in the list
  // wins.
  for (const ImageData& image : imageData)
    if (image.towerSkin && image.towerSkin->GetUnlockLevel() == towerLevel) return image.towerSkin;
  return nullptr;
}

void BuildingConfigSO::Validate(std::vector<std::string>& problems) const {
  for (size_t i = 0; i < imageData.size(); ++i) {
    const Item::ItemSO* skin = imageData[i].towerSkin;
    if (!skin) problems.push_back("imageData/" + std::to_string(i) + " has no towerSkin");
    else if (skin->GetItemType() != Item::ItemType::Tower)
      problems.push_back("imageData/" + std::to_string(i) + ": '" + skin->id() + "' is not a tower skin");
  }
}

}  // namespace Kestrow::Stats
