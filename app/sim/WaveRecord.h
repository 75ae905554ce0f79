#pragma once
// One simulated wave as the report lists it, and the report's CSV form.
#include <cstdint>
#include <ostream>
#include <map>
#include <string>

namespace kestrow_sim {

struct WaveRecord {
  int wave = 0;            // the wave number that was fought
  bool won = false;
  double gameSeconds = 0;  // from the start press to the settled menu
  int64_t wallMilliseconds = 0;
  int enemies = 0;         // enemies that appeared in the battle
  double coins = 0;        // the purse once the menu settled
  int diamonds = 0;
  double towerHealth = 0;  // the tower's health the moment the battle ended
  int towerLevel = 0;
  int abilitiesUsed = 0;   // manual ability uses of the autopilot in the battle
  // Damage each kind of character dealt in the battle (the battle statistics, by class name).
  std::map<std::string, double> damageByCharacter;
  double enemyPower = 0;   // the controller's enemy power rate once the menu settled
  std::string language;    // the game's language once the menu settled
  double coinsSpent = 0;   // in the shop, from the last menu to this one
  int charactersOwned = 0; // shop characters owned once the menu settled
  int passedWaves = 0;     // waves a bought wave pass let the battle count for; 0 without one
  int specialStatLevels = 0;  // special-stat levels bought so far, over every character
};

// The header line of the report.
void WriteReportHeader(std::ostream& out);
// One line; numbers are written so that the same run writes the same bytes.
void WriteReportLine(std::ostream& out, const WaveRecord& r);
// The progress line printed on the terminal after each wave.
std::string ProgressLine(const WaveRecord& r, int wavesPlayed, int wavesAsked);

}  // namespace kestrow_sim
