/*
 * Keeps the active theme and answers for it out of the BackgroundData entry that the theme's
 * number selects. The answers are templates, not new objects, and GetBoss may also write wave data
 * onto the template it returns. A theme arrives in two ways: SetActiveTheme stores it and raises
 * themeChanged once Start has run, while RestoreFromJToken stores it silently and sets the picture
 * itself. Awake and the restore can run in either order, so both call FindBackground.
 */
#include "game/Theme/ThemeSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Item/ItemSO.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/InfinitiveStats.h"

namespace Kestrow::Theme {

using engine::GameObject;

void ThemeSettings::DeclareFields(engine::Fields<ThemeSettings>& f) {
  f.Add("backgroundData", &ThemeSettings::backgroundData);
  f.Add("bossPowerData", &ThemeSettings::bossPowerData);
}

void ThemeSettings::FindBackground() {
  // Once found, the picture is kept, so repeated calls cost nothing and a call that came too early
  // can simply be made again.
  if (background) return;
  if (GameObject* picture = scene().FindWithTag("BackgroundImage"))
    background = picture->GetComponent<engine::SpriteRenderer>();
}

void ThemeSettings::Awake() { FindBackground(); }

void ThemeSettings::Validate(std::vector<std::string>& problems) const {
  if (!backgroundData) problems.push_back("backgroundData names no theme list");
  // The size is tested first, so elements 0 and 1 are not read from a shorter list.
  if (bossPowerData.size() != 2 || !bossPowerData[0] || !bossPowerData[1])
    problems.push_back("bossPowerData needs two assets: the boss of wave 5, then of wave 10");
}

void ThemeSettings::Start() {
  themeChanged.Subscribe(*this, [this] { ThemeChangedAction(); });
  isGameStarted = true;
}

void ThemeSettings::SetActiveTheme(ThemeType theme) {
  // Stored before the event goes out, so a listener that asks GetActiveTheme already gets the new
  // theme.
  activeTheme = theme;
  if (isGameStarted) themeChanged.Raise();
}

const BackgroundData::BackgroundTypes* ThemeSettings::GetThemeData() const {
  return backgroundData ? backgroundData->GetTheme(int(activeTheme)) : nullptr;
}

std::vector<engine::Handle<GameObject>> ThemeSettings::BossTemplates() const {
  std::vector<engine::Handle<GameObject>> out;
  if (!backgroundData) return out;
  const BackgroundData::BackgroundTypes* themed = GetThemeData();
  if (!themed || themed->bosses.empty()) themed = backgroundData->GetTheme(0);
  if (themed)
    for (const auto& b : themed->bosses)
      if (b.boss) out.push_back(b.boss);
  return out;
}

GameObject* ThemeSettings::GetBoss() {
  if (!backgroundData) return nullptr;
  // Keeps the index within 0 to 3 whatever number activeTheme holds.
  const int index = std::clamp(int(activeTheme), 0, kThemeCount - 1);
  const BackgroundData::BackgroundTypes* forest = backgroundData->GetTheme(0);
  const BackgroundData::BackgroundTypes* chosen = forest;
  // The upper bound is exclusive, so 51 to 99 pass: 49 draws in 100 use the theme's own list.
  // Forest skips the draw.
  if (index != 0 && engine::Random().Range(0, 100) > 50) chosen = backgroundData->GetTheme(index);
  // A theme without bosses of its own borrows Forest's.
  if (!chosen || chosen->bosses.empty()) chosen = forest;
  if (!chosen || chosen->bosses.empty()) return nullptr;
  GameObject* boss = chosen->bosses[size_t(engine::Random().Range(0, int(chosen->bosses.size())))].boss.get();
  if (!boss) return nullptr;

  // The wave's power is written on the template and stays: a boss met at wave 10 comes back
  // later with the wave-10 data.
  auto* controller = GetComponent<Core::ShowHideGameobjects>();
  const int wawe = controller ? controller->GetCurrentWawe() : 0;
  // The list's size stands for "no power data": wave 5 gives 0, wave 10 gives 1, and wave 7 fails
  // the test below, leaving the template as it was.
  const size_t power = wawe == 5 ? 0 : wawe == 10 ? 1 : bossPowerData.size();
  if (power < bossPowerData.size() && bossPowerData[power])
    if (auto* stats = boss->GetComponent<Stats::BaseStats>()) stats->SetInfinitiveData(bossPowerData[power]);
  return boss;
}

GameObject* ThemeSettings::GetThemeEnemy() const {
  const BackgroundData::BackgroundTypes* theme = GetThemeData();
  if (!theme || theme->themeEnemies.empty()) {
    engine::LogWarning("ThemeSettings: the ", engine::EnumToString(activeTheme), " theme has no theme enemies");
    return nullptr;
  }
  // At least 1 after the return above, so the division below has no zero divisor. Three enemies
  // give a threshold of 33.
  const int count = int(theme->themeEnemies.size());
  // Each entry is taken with probability 1/n per pass, earlier ones first; at least 1 in 100,
  // or a list longer than 100 would never give one.
  const int threshold = std::max(1, 100 / count);
  for (;;)
    for (const auto& enemy : theme->themeEnemies)
      if (engine::Random().Range(0, 100) < threshold) return enemy.get();
}

// Saved by name, which RestoreFromJToken compares literally: a theme added to the enum needs a
// branch there too, or it loads as Forest.
engine::Json ThemeSettings::CaptureAsJToken() {
  return engine::Json{{"activeTheme", std::string(engine::EnumToString(activeTheme))}};
}

void ThemeSettings::RestoreFromJToken(const engine::Json& state) {
  // Anything but an object leaves theme and picture alone, whereas an object without a usable name
  // sets Forest.
  if (!state.is_object()) return;
  ThemeType theme = ThemeType::Forest;
  if (auto name = state.find("activeTheme"); name != state.end() && name->is_string()) {
    const std::string& text = name->get_ref<const std::string&>();
    if (text == "Sugar") theme = ThemeType::Sugar;
    else if (text == "Dark") theme = ThemeType::Dark;
    else if (text == "Snow") theme = ThemeType::Snow;
  }
  // Has to precede GetThemeData, which looks its entry up by activeTheme.
  activeTheme = theme;
  // The save is read while the scene's objects are still being created, maybe before this one
  // woke and found the picture.
  FindBackground();
  const BackgroundData::BackgroundTypes* data = GetThemeData();
  if (!background) {
    engine::LogWarning("ThemeSettings: no \"BackgroundImage\" sprite yet; the ", engine::EnumToString(theme),
                       " picture is not shown");
  } else if (data && data->theme) {
    background->sprite = data->theme->GetItemSprite();
  }
}

}  // namespace Kestrow::Theme
