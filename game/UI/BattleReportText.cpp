/*
 * Turns the figures of a battle report into display strings and keeps nothing between calls.
 * MakeBattleReportText picks the words, with Turkish for that language and English for any other
 * value, and joins them to numbers made by Figure, FormatBattleDuration and SourceLine.
 * CharacterDisplayName stands apart from it and is called for each damage row.
 */
#include "game/UI/BattleReportText.h"

#include <cmath>
#include <cstdio>

#include "game/Utils/NumberFormat.h"

namespace Kestrow::UI {

namespace {

std::string Figure(double value) { return Utils::GetValueBasedOnUnit(value) + Utils::MakeUnitTransformation(value); }

struct SourceWords {
  const char* name[Stats::kIncomeSourceCount];
};
// A word belongs to the income source with the same index, so both languages must keep the order
// of the report's amounts.
constexpr SourceWords kEnglishSources{{"drops", "wave", "givers", "boxes"}};
constexpr SourceWords kTurkishSources{{"ganimet", "dalga", "hediye", "kutu"}};

// "drops 1.200 · givers 500": the sources that paid anything, in a fixed order.
template <class T>
std::string SourceLine(const std::array<T, Stats::kIncomeSourceCount>& amounts, const SourceWords& words) {
  std::string line;
  for (int i = 0; i < Stats::kIncomeSourceCount; ++i) {
    double amount = double(amounts[size_t(i)]);
    // An unpaid source leaves no word and no separator: amounts 0, 0, 500, 0 give just "givers
    // 500".
    if (amount == 0) continue;
    if (!line.empty()) line += "  \u00b7  ";
    line += std::string(words.name[i]) + " " + Figure(amount);
  }
  return line;
}

struct KnownName {
  const char* className;
  const char* english;
  const char* turkish;
};
// An entry here wins over splitting at capitals, and it is the only way a class gets a Turkish
// name.
constexpr KnownName kNames[] = {
    {"FlameEnt", "Flame Ent", "Alev Enti"},     {"KnightEnt", "Knight Ent", "\u015e\u00f6valye Enti"},
    {"BomberEnt", "Bomber Ent", "Bombac\u0131 Ent"}, {"ArcherEnt", "Archer Ent", "Ok\u00e7u Ent"},
    {"Tower", "Tower", "Kule"},
};

}  // namespace

std::string FormatBattleDuration(float seconds) {
  // NaN, infinities and anything not above zero become 0, since the first two cannot be cast to
  // long. Fractions are dropped: 83.9 becomes 83, printed as "1:23".
  long total = std::isfinite(seconds) && seconds > 0 ? long(std::floor(seconds)) : 0;
  char buffer[32];
  // 3725 seconds give 3725 / 3600 = 1, then 62 % 60 = 2, then 3725 % 60 = 5: "1:02:05".
  if (total >= 3600)
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", total / 60, total % 60);
  return buffer;
}

std::string CharacterDisplayName(const std::string& className, Languages language) {
  for (const KnownName& n : kNames)
    if (className == n.className) return language == Languages::Turkish ? n.turkish : n.english;
  std::string spaced;
  for (size_t i = 0; i < className.size(); ++i) {
    char c = className[i];
    // Only a capital after a non-capital gets a space, so a run of capitals stays whole: "IceEnt"
    // becomes "Ice Ent", but "XPTower" is unchanged.
    if (i > 0 && c >= 'A' && c <= 'Z' && !(className[i - 1] >= 'A' && className[i - 1] <= 'Z')) spaced += ' ';
    spaced += c;
  }
  return spaced;
}

BattleReportText MakeBattleReportText(const Stats::BattleReport& r, Languages language) {
  const bool tr = language == Languages::Turkish;
  BattleReportText t;
  std::string wave = std::to_string(r.wave);
  if (r.won) {
    t.title = tr ? "ZAFER!" : "VICTORY!";
    t.wave = tr ? "Dalga " + wave + " ge\u00e7ildi" : "Wave " + wave + " cleared";
  } else {
    t.title = tr ? "YEN\u0130LG\u0130" : "DEFEAT";
    t.wave = tr ? "Dalga " + wave + " kaybedildi" : "Wave " + wave + " lost";
  }
  t.timeLabel = tr ? "S\u00fcre" : "Time";
  t.time = FormatBattleDuration(r.duration);
  t.enemiesLabel = tr ? "Yenilen d\u00fc\u015fman" : "Enemies defeated";
  t.enemies = std::to_string(r.enemiesDefeated);
  t.coinsLabel = tr ? "Alt\u0131n" : "Coins";
  t.coins = "+" + Figure(r.TotalCoins());
  t.diamondsLabel = tr ? "Elmas" : "Diamonds";
  t.diamonds = "+" + std::to_string(r.TotalDiamonds());
  const SourceWords& words = tr ? kTurkishSources : kEnglishSources;
  t.coinSources = SourceLine(r.coins, words);
  t.diamondSources = SourceLine(r.diamonds, words);
  // The box count goes into the diamond line even when no diamonds were paid; it then stands there
  // alone, without a separator.
  if (r.boxesDropped > 0) {
    std::string boxes = std::to_string(r.boxesDropped);
    std::string note = tr ? boxes + " \u00f6d\u00fcl kutusu" : boxes + (r.boxesDropped == 1 ? " reward box" : " reward boxes");
    t.diamondSources += (t.diamondSources.empty() ? "" : "  \u00b7  ") + note;
  }
  t.damageTitle = tr ? "VER\u0130LEN HASAR" : "DAMAGE DEALT";
  t.noDamage = tr ? "Hi\u00e7bir karakter vurmad\u0131" : "No character landed a hit";
  return t;
}

}  // namespace Kestrow::UI
