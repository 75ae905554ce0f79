#pragma once
// GraphicsPanel: the graphics tab of the settings: quality (the resolution divisor), the frame-rate
// cap and the hit-flash switch. Nothing acts until apply (IOptionsEnforcer), which stores the
// choices in the key-value store and hands them to the GraphicController. The quality itself is
// not stored: after a restart the panel shows HIGH until changed.
//
// The store is a file the player can edit, so every value read from it is checked: only the
// divisors 1, 2, 3 and the caps 30, 60, 90, 120 are taken, anything else is the default (logged
// and written back).
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UI/Languages.h"
#include "game/UI/Settings/IOptionsEnforcer.h"

namespace Kestrow::Core {
class LanguageSettings;
class ShowHideGameobjects;
}  // namespace Kestrow::Core

namespace Kestrow::Settings {

class GraphicsPanel : public engine::Component, public IOptionsEnforcer {
 public:
  enum class GraphicQuality { Low = 0, Medium = 1, High = 2 };

  static constexpr const char* kFpsKey = "fps";
  static constexpr const char* kResolutionRateKey = "graphicResolutionRate";
  static constexpr const char* kHitEffectKey = "isHitEffectAvailable";
  static constexpr int kDefaultFps = 60;
  static constexpr int kDefaultResolutionRate = 1;

  // ---- authored ----
  engine::Handle<engine::Text> qualityText;
  engine::Handle<engine::Text> fpsText;
  engine::Handle<engine::Button> plusButtonQuality;
  engine::Handle<engine::Button> minusButtonQuality;
  engine::Handle<engine::Button> plusButtonFPS;
  engine::Handle<engine::Button> minusButtonFPS;
  engine::Handle<engine::Button> positiveHitEffect;  // shown while hit flashes are on
  engine::Handle<engine::Button> negativeHitEffect;  // shown while they are off

  // ---- found when created ----
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<engine::AudioSource> buttonSound;
  engine::Handle<Core::LanguageSettings> languageSettings;

  // ---- run time ----
  GraphicQuality graphicQuality = GraphicQuality::High;
  int targetFPS = kDefaultFps;
  int graphicResolutionRate = kDefaultResolutionRate;
  bool isEffectAvailable = true;

  static void DeclareFields(engine::Fields<GraphicsPanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Low -> Medium -> High -> Low.
  void IncreaseQuality();
  // Low -> High -> Medium -> Low.
  void DecreaseQuality();
  // 60 -> 90 -> 120 -> 30 -> 60; any other value -> 60.
  void IncreaseFPS();
  // 60 -> 30, 90 -> 60, 120 -> 90; any other value -> 120.
  void DecreaseFPS();
  void MakeHitEffectNegative();
  void MakeHitEffectPositive();
  // The divisor follows the quality; the text shows its name in the current language.
  void SetQualityText();
  void ApplyChanges() override;

  static std::string ConvertText(GraphicQuality graphicQuality, UI::Languages language);
  static int DivisorOf(GraphicQuality graphicQuality);

 private:
  void ReadDivisor();
  void ReadFrameRate();
  void ShowStoredHitEffect();
  void ShowHitEffect(bool on);
  void PlaySound();
};

}  // namespace Kestrow::Settings

template <>
struct engine::EnumTraits<Kestrow::Settings::GraphicsPanel::GraphicQuality> {
  using Q = Kestrow::Settings::GraphicsPanel::GraphicQuality;
  static constexpr std::pair<std::string_view, Q> values[] = {{"Low", Q::Low}, {"Medium", Q::Medium}, {"High", Q::High}};
};
