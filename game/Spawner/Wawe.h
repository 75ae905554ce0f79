#pragma once
// One sub-wave of a wave plan and the enemy groups it sends. Authored on the spawner template;
// each battle consumes its own clone's copy (waweAmount and waweCountdown count down in place).
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/BossType.h"
#include "game/Combat/CombatTarget.h"

namespace Kestrow::Spawner {

struct Enemies {
  int waweAmount = 0;                                 // teams of this group still to send
  engine::Handle<Combat::CombatTarget> enemyType;     // enemy template
  BossType bossType = BossType::SecondLevel;          // which list a team's mini-boss comes from
  bool hasMiniBoss = false;
  float bossChance = 0;                               // percent per team
  int baseEnemyAmount = 0;                            // enemies per team
  float teamCountdown = 1;                            // seconds after each team

  static void DeclareFields(engine::Fields<Enemies>& f) {
    f.Add("waweAmount", &Enemies::waweAmount);
    f.Add("enemyType", &Enemies::enemyType);
    f.Add("bossType", &Enemies::bossType);
    f.Add("hasMiniBoss", &Enemies::hasMiniBoss);
    f.Add("bossChance", &Enemies::bossChance);
    f.Add("baseEnemyAmount", &Enemies::baseEnemyAmount);
    f.Add("teamCountdown", &Enemies::teamCountdown);
  }
};

struct Wawe {
  std::string waweName;         // for whoever edits the plan; the game does not read it
  std::vector<Enemies> enemies;
  float spawnRate = 0;          // seconds after each single enemy
  float waweCountdown = 0;      // seconds before the sub-wave starts

  static void DeclareFields(engine::Fields<Wawe>& f) {
    f.Add("waweName", &Wawe::waweName);
    f.Add("enemies", &Wawe::enemies);
    f.Add("spawnRate", &Wawe::spawnRate);
    f.Add("waweCountdown", &Wawe::waweCountdown);
  }
};

}  // namespace Kestrow::Spawner
