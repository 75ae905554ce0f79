#pragma once
// TowerSkinPanel: browses the tower's skins. Next and Back wrap around the list; a skin the
// tower has not reached yet is drawn black with a lock; Change puts an unlocked skin on the
// tower, which remembers it as the chosen skin (and saves it).
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Kestrow::Item {
class ItemSO;
}
namespace Kestrow::Control {
class TowerControl;
}

namespace Kestrow::UI {

class TowerSkinPanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::GameObject> unlockImage;  // the lock marker
  engine::Handle<engine::Button> nextButton;
  engine::Handle<engine::Button> backButton;
  engine::Handle<engine::Button> changeButton;
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::Image> showingImage;

  // ---- found when created ----
  engine::Handle<Control::TowerControl> tower;
  std::vector<Item::ItemSO*> towerSkins;
  engine::Handle<engine::AudioSource> positiveSound;
  engine::Handle<engine::AudioSource> popupSound;  // the registry's strong pop-up
  engine::Handle<engine::AudioSource> quitSound;

  // ---- run time ----
  int index = 0;  // the skin shown
  int skinCount = 0;

  static void DeclareFields(engine::Fields<TowerSkinPanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void NextSkin();
  void BackSkin();
  void ChangeSkin();
  void ClosePanel();
  void ShowSkin();
  bool IsShownSkinLocked() const { return unlockImage && unlockImage->activeSelf(); }

 private:
  bool started_ = false;
};

}  // namespace Kestrow::UI
