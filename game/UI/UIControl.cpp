#include "game/UI/UIControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/SceneManagement/Fader.h"
#include "game/Shop/Purse.h"
#include "game/Sound/AudioManager.h"
#include "game/Spawner/EnemySpawner.h"
#include "game/Stats/Health.h"
#include "game/UI/PauseGamePanel.h"
#include "game/UI/WawePassPanel.h"
#include "game/Utils/NumberFormat.h"

namespace Kestrow::UI {

using engine::GameObject;

void UIControl::DeclareFields(engine::Fields<UIControl>& f) {
  f.Add("slider", &UIControl::slider);
  f.Add("playStopButton", &UIControl::playStopButton);
  f.Add("settingsButton", &UIControl::settingsButton);
  f.Add("startWaweButton", &UIControl::startWaweButton);
  f.Add("saveButton", &UIControl::saveButton);
  f.Add("speedUpButton", &UIControl::speedUpButton);
  f.Add("optionPanel", &UIControl::optionPanel);
  f.Add("upgradePanel", &UIControl::upgradePanel);
  f.Add("wawePassPanel", &UIControl::wawePassPanel);
  f.Add("buyingInfoPanel", &UIControl::buyingInfoPanel);
  f.Add("characterButtonFocus", &UIControl::characterButtonFocus);
  f.Add("saveLoadPanel", &UIControl::saveLoadPanel);
  f.Add("boxGuidePanel", &UIControl::boxGuidePanel);
  f.Add("towerHealthText", &UIControl::towerHealthText);
  f.Add("currentWawe", &UIControl::currentWawe);
  f.Add("coinText", &UIControl::coinText);
  f.Add("diamondText", &UIControl::diamondText);
  f.Add("faderObject", &UIControl::faderObject);
  f.Add("fadeInTime", &UIControl::fadeInTime);
  f.Add("fadeDelay", &UIControl::fadeDelay);
}

using Utils::ClampToInt64;

namespace {

// "1234" -> "1,234"; the separator goes before the last three characters.
std::string WithSeparator(int64_t value, char separator) {
  std::string s = std::to_string(value);
  if (s.size() > 3) s.insert(s.size() - 3, 1, separator);
  return s;
}

// An integer's digits as printf's "%d" writes them. The HUD writes its figures in every frame,
// and printf's general machinery was a tenth of a quiet battle frame.
std::string_view Digits(char (&buffer)[32], int64_t value) {
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return {buffer, size_t(end - buffer)};
}

// Health figures are shown rounded to a whole number, halves away from zero.
void SetWholeNumberText(engine::Text* text, double value) {
  if (!text) return;
  char buffer[32];
  const double rounded = std::round(value);
  std::string_view shown;
  // Whole numbers this small are exact as integers, and "%.0f" writes them the same way
  // (but for minus zero).
  if (std::fabs(rounded) < 1e15 && !(rounded == 0 && std::signbit(rounded))) {
    shown = Digits(buffer, int64_t(rounded));
  } else {
    int n = std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    shown = std::string_view(buffer, size_t(std::clamp(n, 0, int(sizeof buffer) - 1)));
  }
  if (text->text != shown) text->text = shown;
}

// `text` set to `figure` followed by `unit`, unless it already reads so: the check builds no
// string, as the HUD asks every frame.
void SetText(engine::Text* text, std::string_view figure, std::string_view unit) {
  if (!text) return;
  const std::string& now = text->text;
  if (now.size() == figure.size() + unit.size() && now.starts_with(figure) && now.ends_with(unit)) return;
  text->text.assign(figure).append(unit);
}

}  // namespace

// ---- creation and start ---------------------------------------------------------------------

void UIControl::FindReferences() {
  engine::Scene& s = scene();
  if (!playerPurse) playerPurse = s.FindObjectOfType<Shop::Purse>(true);
  if (!gameController)
    if (GameObject* o = s.FindWithTag("GameController")) gameController = o->GetComponent<Core::ShowHideGameobjects>();
  if (!tower) tower = s.FindWithTag("Tower");
  if (!towerHealth && tower) towerHealth = tower->GetComponent<Stats::Health>();
  if (!passPanel && wawePassPanel) passPanel = wawePassPanel->GetComponent<WawePassPanel>();
  if (!startWarSound)
    if (auto* audio = s.FindObjectOfType<Sound::AudioManager>(true)) startWarSound = audio->startWarSound;
  if (!pauseGamePanel)
    if (auto* pause = s.FindObjectOfType<PauseGamePanel>(true)) pauseGamePanel = &pause->gameObject();
}

void UIControl::Awake() { FindReferences(); }

void UIControl::Start() {
  // Scene objects wake in file order; whatever came after the canvas is found now.
  FindReferences();
  if (pauseGamePanel) pauseGamePanel->SetActive(false);
  StartRoutine(FadeRoutine());
  if (!subscribed_) {
    if (playerPurse) playerPurse->moneyChanged.Subscribe(*this, [this] { ConfigureCoinUnit(); });
    if (gameController) gameController->waweCompleted.Subscribe(*this, [this] { RefreshUI(); });
    subscribed_ = true;
  }
  if (slider && towerHealth) slider->SetMaxValue(float(towerHealth->GetHealthPoints()));
  WireButtons();
  ConfigureCoinUnit();
  scene().time().timeScale = 1;
}

void UIControl::WireButtons() {
  if (playStopButton) playStopButton->onClick.Subscribe(*this, [this] { ChangeGameDuration(); });
  if (settingsButton) settingsButton->onClick.Subscribe(*this, [this] { OpenOptions(); });
  if (startWaweButton) startWaweButton->onClick.Subscribe(*this, [this] { StartGame(); });
  if (saveButton) saveButton->onClick.Subscribe(*this, [this] { OpenSaveLoadPanel(); });
  if (speedUpButton) speedUpButton->onClick.Subscribe(*this, [this] { SpeedUpGame(); });
}

engine::Routine UIControl::FadeRoutine() {
  engine::Handle<SceneManagement::Fader> fader =
      faderObject ? faderObject->GetComponent<SceneManagement::Fader>() : nullptr;
  if (!fader) co_return;
  fader->FadeOutImmediate();
  co_await engine::WaitSeconds(fadeDelay);
  if (fader) fader->FadeIn(fadeInTime);
}

// ---- every frame ----------------------------------------------------------------------------

void UIControl::Update() {
  if (Stats::Health* health = towerHealth.get()) {
    double points = health->GetHealthPoints();
    SetWholeNumberText(towerHealthText.get(), points);
    if (slider) slider->SetValue(float(points));
  }
  if (Shop::Purse* purse = playerPurse.get()) {
    // An amount set without moneyChanged (a save restored while the HUD runs) shows at once.
    if (purse->GetMoney() != formattedCoins_) ConfigureCoinUnit();
    if (diamondText) {
      char buffer[32];
      std::string_view shown = Digits(buffer, purse->GetDiamond());
      if (diamondText->text != shown) diamondText->text = shown;
    }
  }
  SetText(coinText.get(), coinString, unit);
  if (gameController && currentWawe) {
    char buffer[32];
    buffer[0] = ' ';
    auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, gameController->currentEnemySpawnerIndex + 1).ptr;
    std::string_view shown(buffer, size_t(end - buffer));
    if (currentWawe->text != shown) currentWawe->text = shown;
  }
}

// ---- the start-wave button ------------------------------------------------------------------

void UIControl::StartGame() {
  if (!isClickable) return;
  StartRoutine(StartWaweRoutine());
}

engine::Routine UIControl::StartWaweRoutine() {
  engine::Handle<engine::Animator> animator =
      startWaweButton ? startWaweButton->GetComponent<engine::Animator>() : nullptr;
  if (animator) animator->SetTrigger("touch");
  if (startWarSound) startWarSound->Play();
  // Pressed once, the button stays out of reach until the battle has begun.
  if (startWaweButton) startWaweButton->interactable = false;
  co_await engine::WaitSeconds(kStartWaweWindUp);

  // From the pass panel's wave on, every other start offers to let this battle count for more.
  int roll = engine::Random().Range(0, 100);
  if (roll < 50 && gameController && passPanel && wawePassPanel &&
      gameController->currentEnemySpawnerIndex >= passPanel->minLevelToPass)
    wawePassPanel->SetActive(true);
  if (gameController) gameController->StartGame();

  if (startWaweButton) startWaweButton->interactable = true;
  if (animator) animator->ResetTrigger("touch");
  if (saveLoadPanel && saveLoadPanel->activeSelf()) saveLoadPanel->SetActive(false);
}

// ---- game speed -----------------------------------------------------------------------------

void UIControl::SpeedUpGame() {
  // The pause holds time at 0 and puts the chosen speed back itself when it ends.
  if (pauseGamePanel && pauseGamePanel->activeInHierarchy()) return;
  float& timeScale = scene().time().timeScale;
  const char* label = "1x";
  if (timeScale == 1.0f) {
    timeScale = 1.5f;
    label = "1.5x";
  } else if (timeScale == 1.5f) {
    timeScale = 2;
    label = "2x";
  } else if (timeScale == 2.0f) {
    timeScale = 3;
    label = "3x";
  } else {
    timeScale = 1;  // 3x, and any speed another component set
  }
  if (speedUpButton)
    if (auto* text = speedUpButton->gameObject().GetComponentInChildren<engine::Text>(true)) text->text = label;
  lastTimeScale = timeScale;
}

void UIControl::RefreshUI() {
  if (speedUpButton)
    if (auto* text = speedUpButton->gameObject().GetComponentInChildren<engine::Text>(true)) text->text = "1x";
  lastTimeScale = 1;
}

// ---- coins ----------------------------------------------------------------------------------

void UIControl::ConfigureCoinUnit() { TransformToString(); }

void UIControl::TransformToString() {
  double coins = playerPurse ? playerPurse->GetMoney() : 0;
  formattedCoins_ = coins;
  FormatCoins(coins, coinAmount, coinString, unit);
}

void UIControl::FormatCoins(double coins, int64_t& amount, std::string& figure, std::string& unitLetter) {
  // Halves to the even neighbour in the default rounding mode. Below a million the figure is
  // the single-precision amount rounded down, so it never shows a coin the player lacks.
  amount = ClampToInt64(std::nearbyint(coins));
  if (amount < 1000000) amount = ClampToInt64(std::floor(double(float(coins))));
  size_t digits = std::to_string(amount).size();  // a minus sign counts
  if (digits <= 3) {
    figure = std::to_string(amount);
    unitLetter = "";
  } else if (digits <= 6) {
    figure = WithSeparator(amount, ',');
    unitLetter = "";
  } else if (digits <= 9) {
    figure = WithSeparator(amount / 1000, ',');
    unitLetter = "K";
  } else if (digits <= 12) {
    figure = WithSeparator(amount / 1000000, '.');
    unitLetter = "M";
  } else if (digits <= 15) {
    figure = WithSeparator(amount / 1000000000, '.');
    unitLetter = "B";
  } else {
    figure = "999.999";
    unitLetter = "T";
  }
}

// ---- the rest -------------------------------------------------------------------------------

void UIControl::SetCurrentSpawner(Spawner::EnemySpawner* spawner) {
  currentSpawner = spawner;
  if (spawner) ++currentSpawnerIndex;
}

void UIControl::RegenerateHealthBar() {
  if (slider && towerHealth) slider->SetMaxValue(float(towerHealth->GetInitialHealth()));
}

void UIControl::OpenOptions() {
  if (optionPanel) optionPanel->SetActive(!optionPanel->activeSelf());
}

void UIControl::ChangeGameDuration() {
  if (pauseGamePanel) pauseGamePanel->SetActive(true);
}

void UIControl::OpenSaveLoadPanel() {
  if (saveLoadPanel) saveLoadPanel->SetActive(true);
}

}  // namespace Kestrow::UI
