#pragma once
// ThemePanel: the menu panel that browses the four themes (a preview picture and a caption each,
// forward and back) and applies the one shown: the background picture, the tower's skin (not for
// Forest, which keeps whatever skin the tower has) and, through ThemeSettings.themeChanged, the
// clouds. It always opens on Forest.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Theme/ThemeType.h"

namespace Kestrow {
class BackgroundData;
}

namespace Kestrow::Settings {

class SettingsPanel;

class ThemePanel : public engine::Component {
 public:
  // ---- authored ----
  BackgroundData* backgroundData = nullptr;
  engine::Handle<engine::Button> forwardButton;
  engine::Handle<engine::Button> backButton;
  engine::Handle<engine::Button> applyChangeButton;
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::Image> forestImage;  // previews, in ThemeType order
  engine::Handle<engine::Image> darkImage;
  engine::Handle<engine::Image> snowImage;
  engine::Handle<engine::Image> sugarImage;
  engine::Handle<engine::Text> forestText;  // their captions
  engine::Handle<engine::Text> darkText;
  engine::Handle<engine::Text> snowText;
  engine::Handle<engine::Text> sugarText;
  engine::Handle<engine::Text> changeText;  // the apply button's caption

  // ---- found when created ----
  engine::Handle<engine::SpriteRenderer> backgroundImage;  // "BackgroundImage"
  engine::Handle<engine::SpriteRenderer> towerSprite;      // "Tower"
  engine::Handle<engine::AudioSource> buttonSound;
  engine::Handle<engine::AudioSource> quitSound;
  engine::Handle<SettingsPanel> settingsPanel;

  // ---- run time ----
  Theme::ThemeType theme = Theme::ThemeType::Forest;
  int themeIndex = 0;
  engine::Handle<engine::Image> activeImage;

  static void DeclareFields(engine::Fields<ThemePanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void ForwardProcess();
  void BackProcess();
  void ApplyChanges();
  void QuitPanel();
  // The panel's theme as 0..3; anything else 0.
  int SelectIndex() const;

 private:
  void Show(int index);
  engine::Image* ImageAt(int index) const;
  engine::Text* TextAt(int index) const;
};

}  // namespace Kestrow::Settings
