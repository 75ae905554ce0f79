/*
 * Gives bounds-checked access to the theme entries and checks the authored data. Validate goes on
 * after a problem instead of stopping at the first, and names each faulty entry by its path in the
 * asset. A theme is known by its position in the list, so both the lookup and the checks work by
 * index.
 */
#include "game/BackgroundData.h"

#include "game/Item/ItemSO.h"
#include "game/Theme/ThemeType.h"

namespace Kestrow {

void BackgroundData::BackgroundTypes::DeclareFields(engine::Fields<BackgroundTypes>& f) {
  f.Add("themeName", &BackgroundTypes::themeName);
  f.Add("theme", &BackgroundTypes::theme);
  f.Add("bosses", &BackgroundTypes::bosses);
  f.Add("themeEnemies", &BackgroundTypes::themeEnemies);
  f.Add("towerSkin", &BackgroundTypes::towerSkin);
}

// The pointer leads into backgroundTypes, so it holds only until that vector is resized or
// reassigned.
const BackgroundData::BackgroundTypes* BackgroundData::GetTheme(int index) const {
  if (index < 0 || index >= GetThemeCount()) return nullptr;
  return &backgroundTypes[size_t(index)];
}

void BackgroundData::Validate(std::vector<std::string>& problems) const {
  if (GetThemeCount() != Theme::kThemeCount)
    problems.push_back("backgroundTypes needs one entry per theme (Forest, Dark, Snow, Sugar), found " +
                       std::to_string(GetThemeCount()));
  for (size_t i = 0; i < backgroundTypes.size(); ++i) {
    const BackgroundTypes& t = backgroundTypes[i];
    const std::string at = "backgroundTypes/" + std::to_string(i);
    if (!t.theme) problems.push_back(at + "/theme names no picture");
    if (!t.towerSkin) problems.push_back(at + "/towerSkin names no tower skin");
    // A theme battle draws its extra enemy from this list.
    if (t.themeEnemies.empty()) problems.push_back(at + "/themeEnemies is empty");
    for (size_t e = 0; e < t.themeEnemies.size(); ++e)
      if (!t.themeEnemies[e]) problems.push_back(at + "/themeEnemies/" + std::to_string(e) + " names no template");
    // An unset second boss in the third theme is reported as backgroundTypes/2/bosses/1. An empty
    // boss list passes here; only entry 0 must have one.
    for (size_t b = 0; b < t.bosses.size(); ++b)
      if (!t.bosses[b].boss) problems.push_back(at + "/bosses/" + std::to_string(b) + " names no template");
  }
  if (!backgroundTypes.empty() && backgroundTypes[0].bosses.empty())
    problems.push_back("backgroundTypes/0 (Forest) needs a boss: the other themes fall back to its list");
}

}  // namespace Kestrow
