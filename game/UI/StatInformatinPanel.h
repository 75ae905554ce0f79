#pragma once
// StatInformatinPanel: the explanation of the four special stats, opened from the
// special-stats panel. One tab button per stat shows its text and hides the other three.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrow::UI {

class StatInformatinPanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> cri_C_Button;
  engine::Handle<engine::Button> cri_P_Button;
  engine::Handle<engine::Button> durabilityButton;
  engine::Handle<engine::Button> cooldownButton;
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::Text> Cri_C_Text;
  engine::Handle<engine::Text> cri_P_Text;
  engine::Handle<engine::Text> durabilityText;
  engine::Handle<engine::Text> cooldownText;

  // ---- found when created ----
  engine::Handle<engine::AudioSource> openSound;  // the registry's positive sound
  engine::Handle<engine::AudioSource> quitSound;  // the registry's negative sound

  static void DeclareFields(engine::Fields<StatInformatinPanel>& f);

  void Awake() override;
  void Start() override;

  // Shows the explanation `text` (one of the four) and hides the others.
  void ShowExplanation(const engine::Handle<engine::Text>& text);
  void ClosePanel();

 private:
  bool started_ = false;
};

}  // namespace Kestrow::UI
