/*
 * Checks how a Progression turns a stat, a character class and a level counted from 1 into a
 * number, and what happens at the edges. Each test fills the public characterClasses list by hand,
 * then goes through the lookup calls. Reads clamp the level to the list, while SetStat leaves the
 * table alone when the level or stat is not in it. A missing class or level 0 logs a warning; a
 * missing stat or an empty list reads as 0 in silence.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Stats/Progression.h"

using engine::LogCapture;
using engine::LogLevel;
using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::Progression;
using Kestrow::Stats::ProgressionCharacterClass;
using Kestrow::Stats::Stat;

namespace {

ProgressionCharacterClass Row(CharacterClass cls, Stat stat, std::vector<float> levels) {
  ProgressionCharacterClass row;
  row.characterClass = cls;
  row.stats.push_back({stat, std::move(levels)});
  return row;
}

TEST(ProgressionTest, ReadsTheLevelAndSaturatesAboveTheTable) {
  Progression p;
  p.characterClasses.push_back(Row(CharacterClass::Goblin, Stat::Speed, {2, 4, 6}));
  // Level L reads entry L - 1, so level 2 gives 4; levels from 4 up repeat the last entry, 6.
  struct Case { int level; float expected; } cases[] = {{1, 2}, {2, 4}, {3, 6}, {4, 6}, {7, 6}, {1000, 6}};
  for (const Case& c : cases) EXPECT_EQ(p.GetStat(Stat::Speed, CharacterClass::Goblin, c.level), c.expected) << c.level;
  EXPECT_EQ(p.GetLevelsLength(Stat::Speed, CharacterClass::Goblin), 3);
}

TEST(ProgressionTest, MissingStatOrEmptyListYieldsZeroSilently) {
  Progression p;
  // Orc has a row, so no missing-class warning is due. Its HitRate list is empty and Speed is not
  // listed; HasStat tells the two zeros apart.
  p.characterClasses.push_back(Row(CharacterClass::Orc, Stat::HitRate, {}));
  LogCapture log;
  EXPECT_EQ(p.GetStat(Stat::Speed, CharacterClass::Orc, 2), 0);
  EXPECT_FALSE(p.HasStat(Stat::Speed, CharacterClass::Orc));
  EXPECT_EQ(p.GetLevelsLength(Stat::Speed, CharacterClass::Orc), 0);
  EXPECT_EQ(p.GetStat(Stat::HitRate, CharacterClass::Orc, 2), 0);
  EXPECT_TRUE(p.HasStat(Stat::HitRate, CharacterClass::Orc));
  EXPECT_TRUE(log.entries().empty());
}

TEST(ProgressionTest, MissingClassAndLevelZeroWarnAsWritten) {
  Progression p;
  p.characterClasses.push_back(Row(CharacterClass::Goblin, Stat::Mana, {7, 8}));
  {
    LogCapture log;
    EXPECT_EQ(p.GetStat(Stat::Mana, CharacterClass::Demon, 1), 0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[0].message, "Demon is not available in dictionary");
  }
  {
    LogCapture log;
    // Below the table reads the first level instead of outside the list.
    EXPECT_EQ(p.GetStat(Stat::Mana, CharacterClass::Goblin, 0), 7);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "0 is Mana level for : Goblin");
  }
}

TEST(ProgressionTest, LaterEntriesForTheSameClassOrStatWin) {
  Progression p;
  p.characterClasses.push_back(Row(CharacterClass::Soldier, Stat::Speed, {1}));
  p.characterClasses.push_back(Row(CharacterClass::Soldier, Stat::HitRate, {5}));
  // The duplicate goes into the row that counts, so reading 9 and not 5 shows the later list
  // winning inside one row.
  p.characterClasses.back().stats.push_back({Stat::HitRate, {9}});
  EXPECT_FALSE(p.HasStat(Stat::Speed, CharacterClass::Soldier));  // the whole first row was replaced
  EXPECT_EQ(p.GetStat(Stat::HitRate, CharacterClass::Soldier, 1), 9);
}

TEST(ProgressionTest, SetStatWritesTheAssetItselfWithinTheTable) {
  Progression p;
  p.characterClasses.push_back(Row(CharacterClass::Tower, Stat::CooldownTime, {3, 4}));
  p.SetStat(Stat::CooldownTime, CharacterClass::Tower, 2.5f, 2);
  EXPECT_EQ(p.GetStat(Stat::CooldownTime, CharacterClass::Tower, 2), 2.5f);
  // Looks at the stored list too, since a write kept in a lookup copy would pass the check above.
  EXPECT_EQ(p.characterClasses[0].stats[0].levels[1], 2.5f);

  LogCapture log;
  p.SetStat(Stat::CooldownTime, CharacterClass::Tower, 9, 3);  // past the table
  p.SetStat(Stat::CooldownTime, CharacterClass::Tower, 9, 0);
  p.SetStat(Stat::Speed, CharacterClass::Tower, 9, 1);         // not listed
  EXPECT_EQ(p.characterClasses[0].stats[0].levels, (std::vector<float>{3, 2.5f}));
  EXPECT_FALSE(p.HasStat(Stat::Speed, CharacterClass::Tower));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
