#pragma once
// Type Object: one unlockable item, a tower skin or a background. A skin listed in the
// tower's BuildingConfigSO becomes the tower's image at its level.
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"
#include "game/Item/ItemType.h"

namespace Kestrow::Item {

class ItemSO : public engine::DataAsset {
 public:
  std::string itemSprite;  // a sprite under assets/sprites/
  ItemType itemType = ItemType::Tower;
  UnlockType unlockType = UnlockType::None;
  int level = 1;  // the tower level that unlocks it

  static void DeclareFields(engine::Fields<ItemSO>& f) {
    f.Add("itemSprite", &ItemSO::itemSprite);
    f.Add("itemType", &ItemSO::itemType);
    f.Add("unlockType", &ItemSO::unlockType);
    f.Add("level", &ItemSO::level);
  }

  const std::string& GetItemSprite() const { return itemSprite; }
  ItemType GetItemType() const { return itemType; }
  UnlockType GetUnlockType() const { return unlockType; }
  int GetUnlockLevel() const { return level; }
  // A Tower item opens once the tower's stored level reaches its level; any other is open.
  bool IsUnlockedAt(int towerLevel) const { return unlockType != UnlockType::Tower || towerLevel >= level; }

  void Validate(std::vector<std::string>& problems) const override {
    if (itemSprite.empty()) problems.push_back("an item needs an itemSprite");
  }
};

}  // namespace Kestrow::Item
