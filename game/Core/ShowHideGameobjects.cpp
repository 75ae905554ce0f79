/*
 * Switches the scene between menu and battle and keeps the wave index, enemy strength and music in
 * step with it. StartGame clears the field and starts a routine that clones the enemy spawner once
 * no wave-pass offer is open; LoadMenu ends the battle through a timed routine that hands out the
 * reward, sweeps the field, saves and raises the completion events. These routines outlive the
 * call that started them, so after a wait they look again at flags and handles that may have
 * changed. The wave index, last reward and enemy power rate go into the save record.
 */
#include "game/Core/ShowHideGameobjects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Combat/CooldownStore.h"
#include "game/Control/EnemyController.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ResetMethods.h"
#include "game/Saving/SaveFile.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Sound/AudioManager.h"
#include "game/Spawner/EnemySpawner.h"
#include "game/Spawner/SpawnerData.h"
#include "game/Spawner/ThemeEnemySpawner.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/BattleStatistics.h"
#include "game/Stats/EnemyPowerRate.h"
#include "game/Stats/EnemyUpgradeSystem.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveData.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Theme/ThemeSettings.h"
#include "game/UI/ShopPanel.h"
#include "game/UI/UIControl.h"
#include "game/UI/WawePassPanel.h"

namespace Kestrow::Core {

using engine::GameObject;
using engine::Handle;

void ShowHideGameobjects::DeclareFields(engine::Fields<ShowHideGameobjects>& f) {
  f.Add("firstClosed", &ShowHideGameobjects::firstClosed);
  f.Add("firstOpened", &ShowHideGameobjects::firstOpened);
  f.Add("cancelAbilityButton", &ShowHideGameobjects::cancelAbilityButton);
  // The not-enough-mana notice is hidden until needed, which a search by tag cannot find.
  f.Add("manaText", &ShowHideGameobjects::manaText);
  f.Add("spawnerData", &ShowHideGameobjects::spawnerData);
  f.Add("enemyUpgradeSystem", &ShowHideGameobjects::enemyUpgradeSystem);
  f.Add("waweSlider", &ShowHideGameobjects::waweSlider);
  f.Add("bossSlider", &ShowHideGameobjects::bossSlider);
  f.Add("bossSliderText", &ShowHideGameobjects::bossSliderText);
  f.Add("victoryPanel", &ShowHideGameobjects::victoryPanel);
  f.Add("defeatedPanel", &ShowHideGameobjects::defeatedPanel);
  f.Add("wavePassInfo", &ShowHideGameobjects::wavePassInfo);
  f.Add("powerRateText", &ShowHideGameobjects::powerRateText);
  f.Add("wawePassPanel", &ShowHideGameobjects::wawePassPanel);
  f.Add("baseEnemyStats", &ShowHideGameobjects::baseEnemyStats);
  f.Add("winSound", &ShowHideGameobjects::winSound);
  f.Add("lostSound", &ShowHideGameobjects::lostSound);
  f.Add("warSound", &ShowHideGameobjects::warSound);
  f.Add("bossWaveSound", &ShowHideGameobjects::bossWaveSound);
  f.Add("menuSound", &ShowHideGameobjects::menuSound);
  f.Add("warSoundVolume", &ShowHideGameobjects::warSoundVolume);
  f.Add("bossSoundVolume", &ShowHideGameobjects::bossSoundVolume);
  f.Add("menuSoundVolume", &ShowHideGameobjects::menuSoundVolume);
  f.Add("isInEditor", &ShowHideGameobjects::isInEditor);
}

namespace {
void SetAllActive(const std::vector<Handle<GameObject>>& objects, bool active) {
  for (const auto& o : objects)
    if (o) o->SetActive(active);
}

void DeactivateChildren(GameObject* parent) {
  if (!parent) return;
  // The loop runs over its own copy of the list, so a change to the parent's children during
  // deactivation does not disturb it. The parent itself stays active.
  std::vector<GameObject*> children = parent->transform().children();
  for (GameObject* child : children) child->SetActive(false);
}

Handle<GameObject> Tagged(engine::Scene& scene, const char* tag) { return scene.FindWithTag(tag); }

void ShowObject(engine::Component* c, bool show) {
  if (c) c->gameObject().SetActive(show);
}

// A number as plainly as it reads back: 25 prints as "25", 12.5 as "12.5".
std::string ShortestText(float value) {
  // The shortest form of a float fits well inside 32 characters, so the error code is not checked.
  // to_chars writes no terminating zero, which is why the string is built from the start and end
  // pointers.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

// ---- creation and start -------------------------------------------------------------------

void ShowHideGameobjects::FindReferences() {
  engine::Scene& s = scene();
  // Each lookup runs only while its handle is empty: authored values win, and the second call,
  // from Start, fills just the gaps Awake left.
  if (!shopPanel) shopPanel = Tagged(s, "Shop Panel");
  if (!buyingInfoPanel) buyingInfoPanel = Tagged(s, "BuyingInfoPanel");
  if (!gameCanvas) gameCanvas = Tagged(s, "GameCanvas");
  if (!tower) tower = Tagged(s, "Tower");
  if (!player) player = Tagged(s, "Player");
  if (!manaText) manaText = Tagged(s, "ManaText");
  // Taken from gameCanvas, as playerPurse is taken from player, so those two have to be looked up
  // earlier in this method.
  if (!upgradeButtonPanel && gameCanvas)
    if (auto* ui = gameCanvas->GetComponent<UI::UIControl>()) upgradeButtonPanel = ui->upgradePanel;
  if (!savingWrapper) savingWrapper = s.FindObjectOfType<Saving::SavingWrapper>(true);
  if (!playerPurse && player) playerPurse = player->GetComponent<Shop::Purse>();
  if (!flameSound)
    if (auto* audio = s.FindObjectOfType<Sound::AudioManager>(true)) flameSound = audio->flameSound;
}

void ShowHideGameobjects::Awake() {
  FindReferences();
  // The characters of the scene woke before this object existed; the enemy power they read
  // must be this controller's from the first battle on, not only once an enemy has woken.
  Stats::NoteEnemyPowerRateSource(scene());
  engine::KeyValueStore& store = engine::DefaultKeyValueStore();
  // Written only when the key is missing, so a value stored in an earlier session is kept.
  if (!store.HasKey("isHitEffectAvailable")) store.SetString("isHitEffectAvailable", "true");
}

void ShowHideGameobjects::Start() {
  // Scene objects are woken in file order; whatever came after this one is found now.
  FindReferences();
  StartRoutine(StartSound(menuSound, menuSoundVolume));
  isGameMode = false;
  waweCompleted.Subscribe(*this, [this] { WaveAction(); });
  waveCompletedSuccessfully.Subscribe(*this, [this] { WaveAction(); });
  waweStarted.Subscribe(*this, [this] { WaveAction(); });
  if (wawePassPanel) wawePassPanel->wavePassed.Subscribe(*this, [this] { PassWave(); });
  StartRoutine(ClosePanelWithDelay(0.8f));
  passedWaveAmount = 1;
  OpenMenuGameobjects(false);
  SetButtonsMode(ButtonMode::Buying);
}

engine::Routine ShowHideGameobjects::ClosePanelWithDelay(float delay) {
  co_await engine::WaitSeconds(delay);
  // The handles are resolved after the wait and DeactivateChildren accepts null, so a panel that
  // has gone by then is simply skipped.
  DeactivateChildren(shopPanel.get());
  DeactivateChildren(buyingInfoPanel.get());
  DeactivateChildren(manaText.get());
}

// ---- the battle ----------------------------------------------------------------------------

void ShowHideGameobjects::StartGame() {
  // LoadMenuCoroutine sets this back to true as its final step, after its save and both completion
  // events.
  isSaveable = false;
  // Has to be set before the spawner routine starts, because that routine gives up when it finds
  // isGameMode false.
  isGameMode = true;
  StartWarMusic();
  if (tower)
    if (auto* health = tower->GetComponent<Stats::Health>()) health->MaximizeHealth();
  OpenGameobjectsInGame();
  if (shopPanel && shopPanel->activeInHierarchy()) DeactivateChildren(shopPanel.get());
  // No buying in battle: the panel would edit the slots the battle is using.
  DeactivateChildren(buyingInfoPanel.get());
  engine::Scene& s = scene();
  // These sweeps take what exists at this moment, so they must come before the spawner routine:
  // run later, they could find the new battle's spawner and destroy it.
  ResetMethods::DestroyEnemySpawnerPrefab(s);
  ResetMethods::DestroyEnemiesWithProjectile(s);
  ResetMethods::DestroyProjectilesIfExist(s);
  ResetMethods::DestroySummonsIfExist(s);
  // Tells a waiting spawner routine whether its battle is still the current one. If battle 3 is
  // abandoned and battle 4 starts before routine 3 resumes, isGameMode is true again, but 3 no
  // longer equals battleNumber_ and routine 3 ends without spawning.
  ++battleNumber_;
  StartRoutine(SpawnEnemySpawner(battleNumber_));
  StartCooldownForAutoAbilities();
  SetButtonsMode(ButtonMode::Ability);
  if (upgradeButtonPanel) upgradeButtonPanel->SetActive(false);
  isInMenu = false;
  // Raised last, so handlers see the flags, layout and buttons already in battle state. They
  // cannot count on an enemy spawner yet, since SpawnEnemySpawner may still be waiting for the
  // offer to close.
  waweStarted.Raise();
}

Spawner::EnemySpawner* ShowHideGameobjects::SelectSpawnerType(int currentSpawnerIndex) const {
  return spawnerData ? spawnerData->SelectSpawner(currentSpawnerIndex) : nullptr;
}

engine::Routine ShowHideGameobjects::SpawnEnemySpawner(int battle) {
  // The player's choice on an open wave-pass panel may still make this a powerful wave.
  if (wawePassPanel && wawePassPanel->gameObject().activeInHierarchy())
    co_await engine::WaitUntil([this] { return !wawePassPanel || !wawePassPanel->gameObject().activeInHierarchy(); });
  // Abandoned while the offer was open: a spawner now would fight (and pay for) a battle
  // that is already over.
  if (!isGameMode || battle != battleNumber_) co_return;
  Spawner::EnemySpawner* spawnerTemplate = SelectSpawnerType(currentEnemySpawnerIndex);
  if (!spawnerTemplate) {
    engine::LogError("ShowHideGameobjects: no spawner template for wave ", GetCurrentWawe());
    co_return;
  }
  GameObject& clone = scene().Instantiate(spawnerTemplate->gameObject());
  // The template is an EnemySpawner on the very object that was cloned, so the clone carries one
  // too and the pointer is used without a check.
  auto* spawner = clone.GetComponent<Spawner::EnemySpawner>();
  // Read after the wait, so a figure set while the offer was open is picked up; without a panel it
  // is 0.
  float powerRange = wawePassPanel ? wawePassPanel->powerRange : 0;
  if (isPowerfulWave) StartRoutine(StartInfoTextCoroutine(powerRange));
  SpawnThemeEnemy(*spawner, 50);
  auto* theme = GetComponent<Theme::ThemeSettings>();
  GameObject* boss = theme ? theme->GetBoss() : nullptr;
  // Theme enemies come only from SpawnThemeEnemy above.
  spawner->ConfigEnemySpawner(waweSlider.get(), bossSlider.get(), bossSliderText.get(), isPowerfulWave, powerRange,
                              passedWaveAmount, boss, nullptr);
  // Activation comes last so that, with an inactive template, the clone wakes with its wave
  // settings and any theme spawner already in place.
  clone.SetActive(true);
}

// Answers the panel's wavePassed event, normally while SpawnEnemySpawner is waiting on that panel.
// Both values stay in force until LoadMenuCoroutine resets them, since the wave index advances by
// passedWaveAmount after a win.
void ShowHideGameobjects::PassWave() {
  isPowerfulWave = true;
  if (wawePassPanel) passedWaveAmount = wawePassPanel->wavePassedAmount;
}

void ShowHideGameobjects::SpawnThemeEnemy(Spawner::EnemySpawner& spawner, int chance) {
  // Indexes 0 to 5 never get a theme enemy; 6 is the first that can.
  if (currentEnemySpawnerIndex < 6) return;
  // The chance is a percentage: with 50, a roll of 49 goes on and a roll of 50 stops here.
  if (engine::Random().Range(0, 100) >= chance) return;
  // The clone has not been through ConfigEnemySpawner yet, so this total is worked out before the
  // wave settings are handed over.
  float lifetime = spawner.CalculateTotalTime();
  auto* theme = GetComponent<Theme::ThemeSettings>();
  GameObject* themeEnemy = theme ? theme->GetThemeEnemy() : nullptr;
  spawner.gameObject().AddComponent<Spawner::ThemeEnemySpawner>().ConfigureThemeEnemy(lifetime, themeEnemy);
}

engine::Routine ShowHideGameobjects::StartInfoTextCoroutine(float powerRange) {
  if (powerRateText) {
    bool turkish = false;
    if (auto* language = GetComponent<LanguageSettings>()) turkish = language->language == UI::Languages::Turkish;
    std::string figure = ShortestText(powerRange);
    // Turkish puts the percent sign first: 12.5 becomes " %12.5" there and "12.5%" in English.
    powerRateText->text = turkish ? " %" + figure : figure + "%";
  }
  if (!wavePassInfo) co_return;
  wavePassInfo->SetActive(true);
  co_await engine::WaitSeconds(4);
  // The handle is tested again because the object may have been destroyed during the four seconds.
  if (wavePassInfo) wavePassInfo->SetActive(false);
}

// Puts automatic abilities on cooldown as the battle opens, each for its character's CooldownTime
// stat, or 0 without BaseStats. Manual abilities and stores marked isSummonerAuto are passed over.
// LoadMenuCoroutine resets the stores after the battle.
void ShowHideGameobjects::StartCooldownForAutoAbilities() {
  for (Ability::CurrentAbility* current : scene().FindObjectsOfType<Ability::CurrentAbility>()) {
    const Ability::Ability* ability = current->ability;
    if (!ability || ability->isManuel) continue;
    auto* store = current->GetComponent<Combat::CooldownStore>();
    if (!store || store->isSummonerAuto) continue;
    auto* stats = current->GetComponent<Stats::BaseStats>();
    float cooldownTime = stats ? stats->GetStat(Stats::Stat::CooldownTime) : 0;
    store->StartCooldown(ability, cooldownTime);
  }
}

void ShowHideGameobjects::SetButtonsMode(ButtonMode mode) {
  // A search by tag misses hidden objects, so a slot that is inactive now keeps its old mode. For
  // that reason the callers switch the firstOpened and firstClosed lists before they call this.
  for (GameObject* o : scene().FindGameObjectsWithTag("EntButton")) {
    auto* button = o->GetComponent<CharacterButtonControl>();
    if (!button) continue;
    button->SetButtonMode(mode);
    if (mode == ButtonMode::Buying) UI::ShopPanel::MakeButtonDefault(*button);
  }
}

// The flag follows firstClosed, not the menu: true gives the battle layout, the same as
// OpenGameobjectsInGame, and false gives the menu layout Start asks for.
void ShowHideGameobjects::OpenMenuGameobjects(bool isActive) {
  SetAllActive(firstClosed, isActive);
  SetAllActive(firstOpened, !isActive);
}

void ShowHideGameobjects::OpenGameobjectsInGame() {
  SetAllActive(firstClosed, true);
  SetAllActive(firstOpened, false);
}

// ---- back to the menu ----------------------------------------------------------------------

void ShowHideGameobjects::LoadMenu(bool isWaweCompleted, bool isGameStopped) {
  // Cleared before the offer is closed: closing it releases the waiting spawner routine, which
  // must then find the battle over.
  isGameMode = false;
  // An offer still open belongs to the battle that is ending: it goes without a purchase.
  if (wawePassPanel && wawePassPanel->gameObject().activeSelf()) wawePassPanel->ClosePanel();
  // The tower can fall in the very frame the spawner declares the wave won: one sequence only.
  if (scene().routines().IsRunning(loadMenuCoroutine)) return;
  loadMenuCoroutine = StartRoutine(LoadMenuCoroutine(isWaweCompleted, isGameStopped));
}

engine::Routine ShowHideGameobjects::LoadMenuCoroutine(bool isWaweCompleted, bool isGameStopped) {
  engine::Scene& s = scene();
  // Must run before the wave index moves on. GetWarSound picks the source from the current wave,
  // so after the change it could fade out a track that is not the one playing.
  StopWarSound();
  // A changed battle speed or a pause would otherwise carry over into the menu.
  s.time().timeScale = 1;
  if (auto* statistics = GetComponent<Stats::BattleStatistics>()) statistics->Finish(isWaweCompleted);
  if (isWaweCompleted) {
    StartRoutine(ShowVictoryPanel());
    // The step is limited to the distance left, so the index stops at kMaxWaveIndex: two below it
    // with 5 waves passed, min(5, 2) adds 2. An ordinary win adds 1.
    currentEnemySpawnerIndex += std::min(passedWaveAmount, kMaxWaveIndex - currentEnemySpawnerIndex);
    if (playerPurse) {
      // The same 2 is given to the purse and reported to the battle statistics on the next line;
      // change both together or the report will differ from what was paid.
      playerPurse->GainDiamond(2);
      Stats::RecordBattleIncome(s, Stats::IncomeSource::WaveReward, 0, 2);
    }
    if (winSound) winSound->Play();
  } else if (!isGameStopped) {
    // Reached only on a real loss; a battle that was stopped gets neither panel nor sound, and is
    // not saved below either.
    if (defeatedPanel) s.Instantiate(*defeatedPanel);
    if (lostSound) lostSound->Play();
  }
  ShowObject(bossSlider.get(), false);
  ShowObject(bossSliderText.get(), false);
  ResetMethods::DestroyEnemySpawnerPrefab(s);
  ResetMethods::DestroyEnemiesWithProjectile(s);
  ResetMethods::DestroySummonsIfExist(s);
  SetAllActive(firstClosed, false);
  co_await engine::WaitSeconds(0.5f);

  // A sweep catches only what exists when it searches, and destroyed objects last until the end of
  // their frame. The repeats here and after the next wait pick up whatever appeared in between,
  // such as a shot fired in an enemy's last frame.
  ResetMethods::DestroyEnemySpawnerPrefab(s);
  ResetMethods::DestroyEnemiesWithProjectile(s);
  co_await engine::WaitSeconds(2);

  SetAllActive(firstOpened, true);
  ResetMethods::DestroyAbilityObjects(s);
  // The first shots of the player's side to be removed on the way back; the earlier sweeps took
  // enemy projectiles only.
  ResetMethods::DestroyProjectilesIfExist(s);
  ResetMethods::DestroyEnemiesWithProjectile(s);
  if (tower)
    if (auto* health = tower->GetComponent<Stats::Health>()) health->MaximizeHealth();
  if (upgradeButtonPanel) upgradeButtonPanel->SetActive(true);
  ResetMethods::DestroySummonsIfExist(s);
  SetButtonsMode(ButtonMode::Buying);
  ResetMethods::MaximizeManaAndCooldownTime(s);
  if (waweSlider) waweSlider->SetValue(waweSlider->maxValue());
  // Handlers of waweCompleted (coins after every wave) change the state before the save;
  // handlers of waveCompletedSuccessfully run after it and go into the next save.
  waweCompleted.Raise();
  // Reset after waweCompleted, so its handlers can still read what kind of wave this was and how
  // many it counted for. Left as they are, these values would make the next battle powerful
  // without an offer being taken.
  isPowerfulWave = false;
  passedWaveAmount = 1;
  if (!isGameStopped && savingWrapper) savingWrapper->Save();
  if (isWaweCompleted) waveCompletedSuccessfully.Raise();
  loadMenuCoroutine = {};
  isInMenu = true;
  isAbilityMode = false;
  StartRoutine(StartSound(menuSound, menuSoundVolume));
  isSaveable = true;
}

// Runs as a routine of its own, so its quarter-second wait does not hold up the cleanup in
// LoadMenuCoroutine.
engine::Routine ShowHideGameobjects::ShowVictoryPanel() {
  if (victoryPanel) scene().Instantiate(*victoryPanel);
  co_await engine::WaitSeconds(0.25f);
  if (flameSound) flameSound->Play();
}

// ---- music ---------------------------------------------------------------------------------

engine::AudioSource* ShowHideGameobjects::GetWarSound() const {
  // The boss track belongs to every fifth wave: 5, 10, 15. StartWarMusic makes the same test, and
  // the two must agree, because StopWarSound relies on this to name the source that was started.
  return GetCurrentWawe() % 5 == 0 ? bossWaveSound.get() : warSound.get();
}

void ShowHideGameobjects::StartWarMusic() {
  StartRoutine(StopSound(menuSound));
  if (GetCurrentWawe() % 5 == 0) StartRoutine(StartSound(bossWaveSound, bossSoundVolume));
  else StartRoutine(StartSound(warSound, warSoundVolume));
}

void ShowHideGameobjects::StopWarSound() { StartRoutine(StopSound(GetWarSound())); }

engine::Routine ShowHideGameobjects::StartSound(Handle<engine::AudioSource> sound, float targetVolume) {
  if (!sound || targetVolume == 0) co_return;
  // A source never goes above full volume; a higher target would fade forever.
  float target = std::min(targetVolume, 1.0f);
  sound->SetVolume(0);
  sound->Play();
  do {
    // Rises by 0.05 every 0.05 seconds, so a target of 0.5 takes about half a second. The target
    // is tested only after a step, so the volume can end slightly above it: 0.42 stops at about
    // 0.45.
    sound->SetVolume(sound->volume() + 0.05f);
    co_await engine::WaitSeconds(0.05f);
  } while (sound && sound->volume() < target);
}

engine::Routine ShowHideGameobjects::StopSound(Handle<engine::AudioSource> sound) {
  if (!sound || sound->volume() == 0) co_return;
  for (;;) {
    // The max lands on exactly 0, which makes the equality test below reliable: 0.25 goes to about
    // 0.15, then 0.05, then 0.
    sound->SetVolume(std::max(sound->volume() - 0.1f, 0.0f));
    if (sound->volume() == 0) {
      sound->Stop();
      co_return;
    }
    co_await engine::WaitSeconds(0.05f);
    // The source can be destroyed during the wait, and the next pass would use it unchecked.
    if (!sound) co_return;
  }
}

// ---- enemy growth --------------------------------------------------------------------------

void ShowHideGameobjects::UpgradeEnemies(float upgradePercen) {
  if (upgradePercen <= 0) return;
  // A 25 percent upgrade gives 1.25, turning a rate of 2 into 2.5. Calls compound, because the
  // product is stored back: two upgrades of 10 percent give 1.21 times the start, not 1.2.
  float factor = 1.0f + upgradePercen / 100.0f;
  // Templates included: the next battle clones them. A stats asset shared by several enemies
  // (same class and level) grows once.
  std::unordered_set<std::string> visited;
  for (Control::EnemyController* enemy : scene().FindObjectsOfTypeAll<Control::EnemyController>()) {
    auto* stats = enemy->GetComponent<Stats::BaseStats>();
    if (!stats || stats->characterClass == Stats::CharacterClass::MainEnemy) continue;
    std::string key = stats->SaveKey();
    // A key counts as visited only once its data has been scaled, so an enemy without
    // infinitiveData does not block a later one with the same key.
    if (visited.count(key) || !stats->infinitiveData) continue;
    Stats::InfinitiveStats& data = *stats->infinitiveData;
    data.SetDamageRate(data.GetDamageRate() * factor);
    data.SetHealthRate(data.GetHealthRate() * factor);
    visited.insert(std::move(key));
  }
  // Copied after the loop, so the figure includes any growth just applied to that asset.
  if (baseEnemyStats) enemyPowerRate = baseEnemyStats->GetDamageRate();
}

// ---- small operations ----------------------------------------------------------------------

void ShowHideGameobjects::SetCancelAbilityButton(bool setActive) { ShowObject(cancelAbilityButton.get(), setActive); }

void ShowHideGameobjects::ShowManaText() {
  // A request while the notice is showing is dropped; it neither restarts nor lengthens the 1.5
  // seconds.
  if (scene().routines().IsRunning(manaTextCoroutine)) return;
  manaTextCoroutine = StartRoutine(ManaTextRoutine());
}

engine::Routine ShowHideGameobjects::ManaTextRoutine() {
  if (manaText) manaText->SetActive(true);
  co_await engine::WaitSeconds(1.5f);
  if (manaText) manaText->SetActive(false);
  manaTextCoroutine = {};
}

// ---- save file -----------------------------------------------------------------------------

engine::Json ShowHideGameobjects::CaptureAsJToken() {
  // Refreshed first, since the asset's rate may have changed after the last copy. Without
  // baseEnemyStats the value already held is written.
  if (baseEnemyStats) enemyPowerRate = baseEnemyStats->GetDamageRate();
  engine::Json state = engine::Json::object();
  state["spawnerIndex"] = currentEnemySpawnerIndex;
  state["lastCoinGained"] = reward;
  state["enemyPowerRate"] = enemyPowerRate;
  return state;
}

void ShowHideGameobjects::RestoreFromJToken(const engine::Json& state) {
  if (!state.is_object()) {
    engine::LogWarning("ShowHideGameobjects: saved state is not an object; nothing restored");
    return;
  }
  auto index = state.find("spawnerIndex");
  if (index == state.end()) {
    engine::LogWarning("ShowHideGameobjects: saved state has no \"spawnerIndex\"; keeping wave index ",
                       currentEnemySpawnerIndex);
  } else if (!index->is_number_integer() || index->get<int64_t>() < 0 ||
             index->get<int64_t>() > kMaxWaveIndex) {
    engine::LogWarning("ShowHideGameobjects: saved \"spawnerIndex\" ", Saving::ForConsole(*index),
                       " is not a wave index from 0 to ", kMaxWaveIndex, "; keeping wave index ",
                       currentEnemySpawnerIndex);
  } else {
    // The range was tested on the 64-bit value, so a saved 4294967299 has been refused by now
    // instead of being cut down to 3 by this cast.
    currentEnemySpawnerIndex = int(index->get<int64_t>());
  }
  // A negative or endless amount here would turn every later reward and enemy into one.
  auto readNumber = [&state](const char* key, double& into, bool (*usable)(double), const char* what) {
    auto it = state.find(key);
    // An absent key keeps the current value silently, unlike "spawnerIndex", whose absence is
    // logged. Each field is judged alone, so one bad entry does not stop the others from being
    // restored.
    if (it == state.end()) return;
    if (it->is_number() && usable(it->get<double>())) into = it->get<double>();
    else engine::LogWarning("ShowHideGameobjects: saved \"", key, "\" ", Saving::ForConsole(*it), " is not ", what,
                            "; keeping ", into);
  };
  readNumber("lastCoinGained", reward, [](double v) { return std::isfinite(v) && v >= 0; },
             "a coin amount of 0 or more");
  // The restored rate holds until UpgradeEnemies or the next capture copies the damage rate of
  // baseEnemyStats over it, if that handle is set.
  readNumber("enemyPowerRate", enemyPowerRate, Stats::IsUsableScalingRate, "a usable power rate");
}

}  // namespace Kestrow::Core
