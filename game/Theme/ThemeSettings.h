#pragma once
// ThemeSettings: the active theme and its bosses and extra enemies. So far it hands out a boss
// and a theme enemy drawn uniformly from its own two lists.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Kestrow::Theme {

class ThemeSettings : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> bosses;        // templates
  std::vector<engine::Handle<engine::GameObject>> themeEnemies;  // templates

  static void DeclareFields(engine::Fields<ThemeSettings>& f) {
    f.Add("bosses", &ThemeSettings::bosses);
    f.Add("themeEnemies", &ThemeSettings::themeEnemies);
  }

  engine::GameObject* GetBoss() const { return Pick(bosses); }
  engine::GameObject* GetThemeEnemy() const { return Pick(themeEnemies); }

 private:
  static engine::GameObject* Pick(const std::vector<engine::Handle<engine::GameObject>>& list) {
    if (list.empty()) return nullptr;
    return list[size_t(engine::Random().Range(0, int(list.size())))].get();
  }
};

}  // namespace Kestrow::Theme
