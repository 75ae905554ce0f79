#pragma once
// Health: the hit points of every unit that can be hit (the tower, an enemy, a summoned
// warrior or archer). Every damaging thing in the game goes through TakeDamage, which applies
// the instigator's critical hit and the victim's durability, flashes the unit's sprites and
// raises the death events. An enemy or summon then spins for a moment and is removed; the
// fallen tower ends the battle and stays, dead, until it is brought back to full health.
//
// Full health is not stored here: it is the endless-scaling health of the unit's BaseStats
// (for enemies already scaled by the enemy power rate), read when the unit starts.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/LazyValue.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "game/Saving/IJsonSaveable.h"

namespace engine {
class Slider;
class SpriteRenderer;
}  // namespace engine

namespace Kestrow::Control {
class EnemyController;
}

namespace Kestrow::Stats {

class BattleLog;

class Health : public engine::Component, public Saving::IJsonSaveable {
 public:
  enum class CharacterType { TOWER = 0, ENEMY = 1, SUMMON = 2 };

  // The two looks of a flashing sprite: a solid silhouette in the tint colour for the white
  // hit flash, and the normal picture.
  static constexpr engine::SpriteMaterial shaderGUItext = engine::SpriteMaterial::Silhouette;
  static constexpr engine::SpriteMaterial shaderSpritesDefault = engine::SpriteMaterial::Default;
  static constexpr float kFlashSeconds = 0.15f;
  static constexpr float kDeathSeconds = 0.32f;   // from the killing hit to removal
  static constexpr float kSpinDegreesPerSecond = 210;
  static constexpr float kMinDurability = -500;    // six times the damage
  static constexpr float kMaxDurability = 100;     // no damage at all

  // ---- authored ----
  engine::Handle<engine::Slider> healthSlider;  // bar over the unit; may be absent
  CharacterType characterType = CharacterType::ENEMY;
  engine::Handle<engine::GameObject> body;      // whose sprites flash; the unit itself when unset
  bool isImmortial = false;                     // ignores every TakeDamage

  // ---- run time ----
  float durability = 0;         // percent taken off every hit; kept within -500..100
  double currentMaxHealth = 0;  // raised maximum after empowerment; 0 = not empowered
  double maxhealthPoints = 0;   // full health when the unit started; base of the fraction
  bool isDead = false;
  bool isEffectRemoved = false;     // the player switched the hit flash off
  bool colorEffectApplied = false;  // a colour effect tints the unit
  engine::Handle<Control::EnemyController> enemyController;

  engine::Event die;        // the moment a hit brings health to 0
  engine::Event dropMoney;  // an enemy's death sequence began: pay its drop

  static void DeclareFields(engine::Fields<Health>& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  // A full hit: critical roll, durability, white flash, death check.
  void TakeDamage(engine::GameObject* instigator, double damage);
  // As above; the flash only when useColorEffect is set (poison ticks tint the unit themselves).
  void TakeDamage(engine::GameObject* instigator, double damage, bool useColorEffect);
  // A hit that flashes `color` for `colorDuration` seconds. The tower is not marked dead by
  // it, but still loses the battle.
  void TakeDamage(engine::GameObject* instigator, double damage, engine::Color color, float colorDuration);
  // The damage a hit would deal now (critical roll included); changes nothing.
  double CalculateDamage(engine::GameObject* instigator, double damage) const;

  // Adds health, capped at the full health. A unit already at or above its full health (an
  // empowered warrior) keeps what it has.
  void Heal(double healthEffect, engine::GameObject* instigator);
  void MaximizeHealth();    // full health and alive again
  void RegenerateHealth();  // full health; the dead flag is left alone
  void IncreaseHealth(float powerRange);
  void IncreaseHealthInCertainRate(float powerPercen);
  void ChangeDurability(float durabilityPercentage, bool isPositiveEffect);
  void RegenerateDurability();

  double GetHealthPoints() { return healthPoints.value(); }
  double GetInitialHealth() const;
  // Health as a percentage of the full health the unit started with (0 before it started).
  double GetFractionOfHealth();
  void SetColorEffectMode(bool isInColorEffect) { colorEffectApplied = isInColorEffect; }
  bool IsDead() const { return isDead; }
  bool IsImmortial() const { return isImmortial; }
  void MakeCharacterDead() { isDead = true; }
  engine::GameObject* GetBody() const { return body.get(); }

  // The durability level of the unit's special stats (1 without them).
  engine::Json CaptureAsJToken() override;
  void RestoreFromJToken(const engine::Json& state) override;

  // Timed routines, public so tests and effects can see whether one runs.
  bool IsFlashRunning() const;
  bool IsDying() const;

 private:
  float GetInitialDurability() const;
  double EffectiveDamage(engine::GameObject* instigator, double damage) const;
  // Takes `effective` off the health, never below 0; the difference is single precision.
  void ApplyDamage(double effective);
  // Tells the battle's statistics what a hit took off (the health before it, and whether it
  // brought the unit down).
  void ReportHit(engine::GameObject* instigator, double healthBefore, bool killed);
  void StartFlash(engine::Color color, float colorDuration);
  void StartDeath();
  void SelectBody();

  engine::Routine DamageEffect(engine::Color color, float colorDuration);
  engine::Routine Die();
  engine::Routine RotateEnemy();

  engine::LazyValue<double> healthPoints{[this] { return GetInitialHealth(); }};
  engine::RoutineHandle damageEffectCoroutine;
  engine::RoutineHandle dieCoroutine;
  engine::RoutineHandle rotateCoroutine;
  bool flashUnavailable = false;  // no body to flash: this unit never flashes
  BattleLog* battleLog_ = nullptr;  // the scene's, taken when created
};

}  // namespace Kestrow::Stats

template <>
struct engine::EnumTraits<Kestrow::Stats::Health::CharacterType> {
  using T = Kestrow::Stats::Health::CharacterType;
  static constexpr std::pair<std::string_view, T> values[] = {
      {"TOWER", T::TOWER}, {"ENEMY", T::ENEMY}, {"SUMMON", T::SUMMON}};
};
