#include "game/Stats/Health.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "game/Stats/BattleStatistics.h"
#include "game/Control/EnemyController.h"
#include "game/Control/SummonTeamControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "game/Utils/Critical.h"

namespace Kestrow::Stats {

using engine::Color;
using engine::GameObject;

void Health::DeclareFields(engine::Fields<Health>& f) {
  f.Add("healthSlider", &Health::healthSlider);
  f.Add("characterType", &Health::characterType);
  f.Add("body", &Health::body);
  f.Add("isImmortial", &Health::isImmortial);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Health::Awake() {
  enemyController = GetComponent<Control::EnemyController>();
  durability = GetInitialDurability();
  battleLog_ = &scene().System<BattleLog>();
}

void Health::Start() {
  // Taken now, not on creation: an enemy gets the power rate of the moment it enters the field.
  healthPoints.ForceInit();
  engine::KeyValueStore& settings = engine::DefaultKeyValueStore();
  if (settings.HasKey("isHitEffectAvailable") && settings.GetString("isHitEffectAvailable") == "false")
    isEffectRemoved = true;
  SelectBody();
  maxhealthPoints = GetInitialHealth();
  if (engine::Slider* bar = healthSlider.get()) bar->SetMaxValue(static_cast<float>(healthPoints.value()));
  if (auto* stats = GetComponent<BaseStats>()) stats->onLevelUp.Subscribe(*this, [this] { RegenerateHealth(); });
}

void Health::Update() {
  // Most frames leave the health as it was. The bar holds its value within its range, so a
  // value equal to the one it holds would change nothing, and is not passed on.
  if (engine::Slider* bar = healthSlider.get()) {
    const float shown = static_cast<float>(healthPoints.value());
    if (bar->value() != shown) bar->SetValue(shown);
  }
}

// Enemies flash the body object their controller walks with; the editor value serves until
// the controller names it. Everyone else flashes the editor's body, or itself.
void Health::SelectBody() {
  if (!body) body = &gameObject();
}

// ---- health ----------------------------------------------------------------------------------

double Health::GetInitialHealth() const {
  auto* stats = GetComponent<BaseStats>();
  InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr;
  if (!scaling) {
    engine::LogWarning(gameObject().name(), ": Health without endless-scaling data has no health");
    return 0;
  }
  return scaling->GetHealth();
}

// The durability of the unit's special stats at their level; none without them.
float Health::GetInitialDurability() const {
  auto* special = GetComponent<SpecialStats>();
  return special ? special->GetDurability() : 0;
}

double Health::EffectiveDamage(GameObject* instigator, double damage) const {
  return Utils::CalculateCriticalEffect(instigator, damage) * static_cast<double>(1.0f - durability / 100.0f);
}

double Health::CalculateDamage(GameObject* instigator, double damage) const {
  return EffectiveDamage(instigator, damage);
}

void Health::ReportHit(GameObject* instigator, double healthBefore, bool killed) {
  if (!battleLog_) return;
  if (BattleStatistics* statistics = battleLog_->statistics.get())
    statistics->RecordHit(instigator, *this, std::max(healthBefore - healthPoints.value(), 0.0), killed);
}

void Health::ApplyDamage(double effective) {
  float left = static_cast<float>(healthPoints.value() - effective);
  healthPoints = static_cast<double>(std::max(left, 0.0f));
}

void Health::TakeDamage(GameObject* instigator, double damage) { TakeDamage(instigator, damage, true); }

void Health::TakeDamage(GameObject* instigator, double damage, bool useColorEffect) {
  if (isImmortial) return;
  double before = healthPoints.value();
  ApplyDamage(EffectiveDamage(instigator, damage));
  if (useColorEffect) StartFlash(Color::White(), kFlashSeconds);
  ReportHit(instigator, before, !isDead && healthPoints.value() <= 0);
  if (healthPoints.value() > 0) return;
  // Only the hit that kills raises die: later hits on the dying unit would make subscribers
  // (the boss car releasing its passengers) act again.
  if (!isDead) {
    die.Raise();
    isDead = true;
    // The summon team drops this one from its target table and may revive it. Only here, on
    // the killing hit: later hits on the dying summon must not roll for a revival again.
    if (characterType == CharacterType::SUMMON)
      if (auto* team = Control::SummonTeamControl::Find(scene())) team->RemoveFromDictionary(&gameObject(), true);
  }
  StartDeath();
}

void Health::TakeDamage(GameObject* instigator, double damage, Color color, float colorDuration) {
  if (isImmortial) return;
  double effective = EffectiveDamage(instigator, damage);
  StartFlash(color, colorDuration);
  double before = healthPoints.value();
  ApplyDamage(effective);
  ReportHit(instigator, before, !isDead && healthPoints.value() <= 0 && characterType != CharacterType::TOWER);
  if (healthPoints.value() > 0) return;
  if (characterType != CharacterType::TOWER && !isDead) {
    die.Raise();
    isDead = true;
  }
  // A summon that made the kill frees its target entry; nothing is revived here.
  if (instigator && instigator->CompareTag("Summon"))
    if (auto* team = Control::SummonTeamControl::Find(scene())) team->RemoveFromDictionary(instigator, false);
  StartDeath();
}

void Health::Heal(double healthEffect, GameObject* instigator) {
  double initial = GetInitialHealth();
  // An empowered unit above its full health must not be "healed" down to it.
  if (healthPoints.value() >= initial) return;
  double amount = Utils::CalculateCriticalEffect(instigator, healthEffect);
  float healed = std::min(static_cast<float>(healthPoints.value() + amount), static_cast<float>(initial));
  healthPoints = static_cast<double>(healed);
}

void Health::MaximizeHealth() {
  healthPoints = GetInitialHealth();
  isDead = false;
}

void Health::RegenerateHealth() { healthPoints = GetInitialHealth(); }

void Health::IncreaseHealth(float powerRange) {
  healthPoints = healthPoints.value() * static_cast<double>(1.0f + powerRange / 100.0f);
  if (healthPoints.value() > GetInitialHealth())
    if (engine::Slider* bar = healthSlider.get()) bar->SetMaxValue(static_cast<float>(healthPoints.value()));
}

void Health::IncreaseHealthInCertainRate(float powerPercen) {
  double base = currentMaxHealth != 0 ? currentMaxHealth : GetInitialHealth();
  currentMaxHealth = base * static_cast<double>(1.0f + powerPercen / 100.0f);
  float fraction = base != 0 ? static_cast<float>(healthPoints.value() / base) : 0.0f;
  healthPoints = currentMaxHealth * static_cast<double>(fraction);
  if (healthPoints.value() > GetInitialHealth())
    if (engine::Slider* bar = healthSlider.get()) bar->SetMaxValue(static_cast<float>(currentMaxHealth));
}

double Health::GetFractionOfHealth() {
  if (maxhealthPoints == 0) return 0;
  return healthPoints.value() / maxhealthPoints * 100;
}

// ---- durability ------------------------------------------------------------------------------

void Health::ChangeDurability(float durabilityPercentage, bool isPositiveEffect) {
  if (isPositiveEffect) durability = std::min(durability + durabilityPercentage, kMaxDurability);
  else durability = std::max(durability - durabilityPercentage, kMinDurability);
}

// Back to the durability of the special stats' level (after a bought level, or when an
// effect's change is over). Without special stats it stays as it is.
void Health::RegenerateDurability() {
  auto* special = GetComponent<SpecialStats>();
  if (special && special->specialStatsData && special->specialStatsValues) durability = special->GetDurability();
}

// ---- save record -----------------------------------------------------------------------------

engine::Json Health::CaptureAsJToken() {
  auto* special = GetComponent<SpecialStats>();
  return special && special->specialStatsData ? special->specialStatsData->durabilityLevel : 1;
}

// The level belongs to the unit's special stats (which save it too); a unit without them has
// nothing to restore. The durability itself is not recomputed here.
void Health::RestoreFromJToken(const engine::Json& state) {
  if (!state.is_number_integer()) {
    engine::LogWarning("Health restore of ", gameObject().name(), ": expected a whole durability level, got ",
                       state.dump(), "; level kept");
    return;
  }
  auto* special = GetComponent<SpecialStats>();
  if (!special || !special->specialStatsData) return;
  int& level = special->specialStatsData->durabilityLevel;
  float maxLevel = special->specialStatsValues ? special->specialStatsValues->GetDurabilityMaxLevel() : 0;
  if (!SpecialStats::ReadLevel(state, maxLevel, level))
    engine::LogWarning("Health restore of ", gameObject().name(), ": durability level ", state.dump(),
                       " is not from 1 to ", maxLevel, "; level ", level, " kept");
}

// ---- hit flash -------------------------------------------------------------------------------

bool Health::IsFlashRunning() const { return scene().routines().IsRunning(damageEffectCoroutine); }
bool Health::IsDying() const { return scene().routines().IsRunning(dieCoroutine); }

void Health::StartFlash(Color color, float colorDuration) {
  if (isEffectRemoved || flashUnavailable || IsFlashRunning()) return;
  if (!gameObject().activeInHierarchy()) return;
  damageEffectCoroutine = StartRoutine(DamageEffect(color, colorDuration));
}

engine::Routine Health::DamageEffect(Color color, float colorDuration) {
  GameObject* target = body.get();
  if (!target) {
    flashUnavailable = true;
    co_return;
  }
  const bool white = color == Color::White();
  std::vector<engine::Handle<engine::SpriteRenderer>> sprites;
  if (target != &gameObject()) {
    // Painted as they are found: the walk builds no list of its own.
    target->ForEachComponentInChildren<engine::SpriteRenderer>([&](engine::SpriteRenderer& s) {
      sprites.emplace_back(&s);
      if (white) s.material = shaderGUItext;
      s.color = color;
    });
  } else if (auto* own = GetComponent<engine::SpriteRenderer>()) {
    sprites.emplace_back(own);
    own->color = color;
  }
  co_await engine::WaitSeconds(colorDuration);
  for (auto& s : sprites) {
    if (!s) continue;  // removed while it flashed
    if (white && target != &gameObject()) s->material = shaderSpritesDefault;
    s->color = Color::White();
  }
}

// ---- death -----------------------------------------------------------------------------------

void Health::StartDeath() {
  if (IsDying() || !gameObject().activeInHierarchy()) return;
  dieCoroutine = StartRoutine(Die());
}

engine::Routine Health::Die() {
  if (characterType == CharacterType::TOWER) {
    // The wave is lost. The tower stays, dead, until the next battle or the menu restores it.
    if (GameObject* controller = scene().FindWithTag("GameController"))
      if (auto* game = controller->GetComponent<Core::ShowHideGameobjects>()) game->LoadMenu(false, false);
    co_return;
  }
  if (characterType == CharacterType::ENEMY) dropMoney.Raise();
  if (engine::Slider* bar = healthSlider.get()) scene().Destroy(bar->gameObject());
  // Triggers and area queries stop meeting the falling unit.
  if (auto* capsule = GetComponent<engine::CapsuleCollider2D>()) capsule->SetEnabled(false);
  rotateCoroutine = StartRoutine(RotateEnemy());
  co_await engine::WaitSeconds(kDeathSeconds);
  StopRoutine(rotateCoroutine);
  scene().Destroy(gameObject());
}

// A unit turned only in the plane always spins clockwise.
engine::Routine Health::RotateEnemy() {
  const float rate = -kSpinDegreesPerSecond;
  for (;;) {
    transform().SetRotation(transform().rotation() + rate * time().deltaTime);
    co_await engine::NextFrame();
  }
}

}  // namespace Kestrow::Stats
