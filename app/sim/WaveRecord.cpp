#include "app/sim/WaveRecord.h"

#include <cstdio>

namespace kestrow_sim {

void WriteReportHeader(std::ostream& out) {
  // The last column lists "Class:damage" pairs joined by "|", in class-name order: the characters
  // placed change from campaign to campaign, the columns of the file do not.
  out << "wave,result,game_seconds,wall_ms,enemies,coins,diamonds,tower_health,tower_level,enemy_power,language,"
         "coins_spent,characters_owned,pass_waves,special_stat_levels,damage_by_character\n";
}

void WriteReportLine(std::ostream& out, const WaveRecord& r) {
  // Fixed decimals through printf: the same doubles always print the same characters.
  char line[384];
  std::snprintf(line, sizeof line, "%d,%s,%.2f,%lld,%d,%.2f,%d,%.1f,%d,%.6f,%s,%.2f,%d,%d,%d,", r.wave,
                r.won ? "won" : "lost", r.gameSeconds, static_cast<long long>(r.wallMilliseconds), r.enemies, r.coins,
                r.diamonds, r.towerHealth, r.towerLevel, r.enemyPower, r.language.c_str(), r.coinsSpent,
                r.charactersOwned, r.passedWaves, r.specialStatLevels);
  out << line;
  const char* separator = "";
  for (const auto& [name, damage] : r.damageByCharacter) {
    char figure[64];
    std::snprintf(figure, sizeof figure, "%.1f", damage);
    out << separator << name << ':' << figure;
    separator = "|";
  }
  out << '\n';
}

std::string ProgressLine(const WaveRecord& r, int wavesPlayed, int wavesAsked) {
  char line[384];
  std::snprintf(line, sizeof line,
                "[%d/%d] wave %d %s in %.1f s of game time (%lld ms): %d enemies, %d abilities used, "
                "tower %.0f hp at level %d, %.0f coins, %d diamonds, enemy power %.3f, %.0f coins spent, "
                "%d characters owned, %d special-stat levels",
                wavesPlayed, wavesAsked, r.wave, r.won ? "won " : "lost", r.gameSeconds,
                static_cast<long long>(r.wallMilliseconds), r.enemies, r.abilitiesUsed, r.towerHealth, r.towerLevel,
                r.coins, r.diamonds, r.enemyPower, r.coinsSpent, r.charactersOwned, r.specialStatLevels);
  std::string text = line;
  if (r.passedWaves > 0) text += ", on a " + std::to_string(r.passedWaves) + "-wave pass";
  return text;
}

}  // namespace kestrow_sim
