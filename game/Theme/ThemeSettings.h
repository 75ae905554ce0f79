#pragma once
// ThemeSettings: the active theme, on the controller's object. It answers the controller's two
// questions before each battle (which boss, which extra theme enemy), keeps the theme in the save
// file and raises themeChanged (Observer) when the player picks another theme, so the clouds can
// follow. The pictures come from the BackgroundData asset.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/BackgroundData.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Theme/ThemeType.h"

namespace Kestrow::Stats {
class InfinitiveStats;
}

namespace Kestrow::Theme {

class ThemeSettings : public engine::Component, public Saving::IJsonSaveable {
 public:
  // ---- authored ----
  BackgroundData* backgroundData = nullptr;
  // Endless-scaling data a boss gets at wave 5 (element 0) and wave 10 (element 1). It is set on
  // the boss template and stays for later waves.
  std::vector<Stats::InfinitiveStats*> bossPowerData;

  // ---- found when created ----
  engine::Handle<engine::SpriteRenderer> background;  // on the object tagged "BackgroundImage"

  // ---- run time ----
  ThemeType activeTheme = ThemeType::Forest;
  bool isGameStarted = false;
  engine::Event themeChanged;

  static void DeclareFields(engine::Fields<ThemeSettings>& f);

  void Awake() override;
  void Start() override;
  // The theme list and both boss power assets must be there.
  void Validate(std::vector<std::string>& problems) const override;

  // Raises themeChanged once the scene has started (a change while it is being set up raises
  // nothing).
  void SetActiveTheme(ThemeType theme);
  ThemeType GetActiveTheme() const { return activeTheme; }
  // The active theme's entry; null without data for it.
  const BackgroundData::BackgroundTypes* GetThemeData() const;

  // The boss of the coming battle: from a themed battle's own list a little under half the time,
  // else from Forest's (also when the theme has none); null when Forest has none either.
  engine::GameObject* GetBoss();
  // The boss templates GetBoss may draw from for the active theme (its own, or Forest's when
  // it has none), for previews; none without data.
  std::vector<engine::Handle<engine::GameObject>> BossTemplates() const;
  // One of the active theme's extra enemies, earlier entries favoured; null (with a console
  // line) when the theme lists none.
  engine::GameObject* GetThemeEnemy() const;

  // {"activeTheme": "Forest" | "Dark" | "Snow" | "Sugar"}.
  engine::Json CaptureAsJToken() override;
  // Sets the theme without raising themeChanged and shows its picture; an unknown name is Forest.
  void RestoreFromJToken(const engine::Json& state) override;

 private:
  void FindBackground();
  void ThemeChangedAction() {}
};

}  // namespace Kestrow::Theme
