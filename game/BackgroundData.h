#pragma once
// BackgroundData: the data asset listing the themes (Type Object), one entry per ThemeType in
// that order: the background picture, the tower skin, the theme's bosses and its extra enemies.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"

namespace Kestrow::Item {
class ItemSO;
}

namespace Kestrow {

class BackgroundData : public engine::DataAsset {
 public:
  // Not the root namespace's BossData (a mini-boss table row): a theme's boss.
  struct BossData {
    engine::Handle<engine::GameObject> boss;  // template
    float spawningChance = 0;                 // an authoring note; the draw is uniform

    static void DeclareFields(engine::Fields<BossData>& f) {
      f.Add("boss", &BossData::boss);
      f.Add("spawningChance", &BossData::spawningChance);
    }
  };

  struct BackgroundTypes {
    std::string themeName;
    Item::ItemSO* theme = nullptr;  // its itemSprite is the background picture
    std::vector<BossData> bosses;
    std::vector<engine::Handle<engine::GameObject>> themeEnemies;  // templates
    Item::ItemSO* towerSkin = nullptr;

    static void DeclareFields(engine::Fields<BackgroundTypes>& f);
  };

  std::vector<BackgroundTypes> backgroundTypes;

  static void DeclareFields(engine::Fields<BackgroundData>& f) {
    f.Add("backgroundTypes", &BackgroundData::backgroundTypes);
  }

  // Null for an index that names no theme.
  const BackgroundTypes* GetTheme(int index) const;
  int GetThemeCount() const { return int(backgroundTypes.size()); }

  // One entry per theme, each with its picture, its tower skin and at least one theme enemy.
  void Validate(std::vector<std::string>& problems) const override;
};

}  // namespace Kestrow
