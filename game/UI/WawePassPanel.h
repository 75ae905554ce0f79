#pragma once
// WawePassPanel: the offer, from wave 21 on, to let the coming battle count for 5, 10 or 15
// waves for a few diamonds. The enemies of a passed battle are made stronger by the pass's
// power bonus; if it is won, the wave counter jumps by that many waves and the enemies grow
// that many times. The HUD shows the panel before the battle starts, and the game-mode
// controller holds the battle's spawner until the panel has closed, whichever way it closed.
//
// The bigger offers open with the wave: ten waves from wave 41, fifteen from wave 100. Waves
// 30 to 40 keep whatever the previous opening showed (the authored look before any opening).
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Shop {
class Purse;
}

namespace Kestrow::UI {

class WawePassPanel : public engine::Component {
 public:
  // One offer: what it costs and what the battle then counts for.
  struct Offer {
    int diamonds;      // needed, and spent
    int waves;         // the battle counts for this many waves
    float powerRange;  // percent stronger enemies
  };
  static constexpr Offer kFiveWaves{3, 5, 25};
  static constexpr Offer kTenWaves{5, 10, 50};
  static constexpr Offer kFifteenWaves{7, 15, 75};

  // ---- authored ----
  engine::Handle<engine::Button> fiveWaveButton;
  engine::Handle<engine::Button> tenWaveButton;
  engine::Handle<engine::Button> fifteenWaveButton;
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::Image> tenWaveLock;      // over the ten-wave offer while it is closed
  engine::Handle<engine::Image> fifteenWaveLock;  // over the fifteen-wave offer
  engine::Handle<engine::Slider> lifetimeSlider;  // the offer's countdown
  float lifetime = 10;     // seconds (scaled) the offer stays
  int minLevelToPass = 20;  // lowest wave index at which the HUD offers the panel

  // ---- found when created ----
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<Shop::Purse> playerPurse;  // on the object tagged "Player"
  engine::Handle<engine::AudioSource> selectSound;  // the sound registry's positive sound
  engine::Handle<engine::AudioSource> quitSound;    // its negative sound

  // ---- run time ----
  int wavePassedAmount = 0;  // waves the chosen pass counts for
  float powerRange = 0;      // percent, of the chosen pass
  bool wasClosed = false;    // the countdown ended or the panel was closed
  engine::Event wavePassed;  // a pass was bought

  static void DeclareFields(engine::Fields<WawePassPanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  void PassFiveWave() { Pass(kFiveWaves); }
  void PassTenWave() { Pass(kTenWaves); }
  void PassFifteenWave() { Pass(kFifteenWaves); }
  // Closes the offer; the battle goes on as a single normal wave.
  void QuitPanel();
  // Closes the offer without a sound: the battle it belonged to has ended.
  void ClosePanel();
  int GetPassedWaveAmount() const { return wavePassedAmount; }
  float GetPowerRange() const { return powerRange; }

 private:
  void FindReferences();
  void Pass(const Offer& offer);
  // Opens and locks the bigger offers for the wave about to be fought (1-based).
  void SetOffersFor(int wave);
};

}  // namespace Kestrow::UI
