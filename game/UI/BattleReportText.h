#pragma once
// The words and figures of the post-battle report, in English and Turkish. Plain functions of
// a BattleReport, so the panel only places them and tests can read them without a scene.
#include <string>

#include "game/Stats/BattleStatistics.h"
#include "game/UI/Languages.h"

namespace Kestrow::UI {

struct BattleReportText {
  std::string title;          // "VICTORY!" / "DEFEAT"
  std::string wave;           // "Wave 5 cleared"
  std::string timeLabel, time;              // "Time", "1:23"
  std::string enemiesLabel, enemies;        // "Enemies defeated", "42"
  std::string coinsLabel, coins, coinSources;        // "Coins", "+1.234", "drops 1.200 · givers 500"
  std::string diamondsLabel, diamonds, diamondSources;
  std::string damageTitle;    // "DAMAGE DEALT"
  std::string noDamage;       // shown when no character hit anything
};

BattleReportText MakeBattleReportText(const Stats::BattleReport& report, Languages language);

// "0:07", "1:23", "1:02:05": minutes and seconds of game time, hours once there are any.
std::string FormatBattleDuration(float seconds);

// A character's name for the report, from its CharacterClass name ("FlameEnt" -> "Flame Ent",
// "Alev Enti" in Turkish); a class without its own name is split at its capitals.
std::string CharacterDisplayName(const std::string& className, Languages language);

}  // namespace Kestrow::UI
