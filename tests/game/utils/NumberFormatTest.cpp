/*
 * Checks the digits and the unit letter of a formatted number together, joined into one string.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Utils/NumberFormat.h"

using Kestrow::Utils::GetValueBasedOnUnit;
using Kestrow::Utils::MakeUnitTransformation;

namespace {
std::string Shown(double value) { return GetValueBasedOnUnit(value) + MakeUnitTransformation(value); }
}  // namespace

TEST(NumberFormat, ShowsThousandsWithAPointAndCutGroupsAsALetter) {
  struct Case {
    double value;
    const char* shown;
  };
  // A value of a million or more is divided first, then rounded and grouped: 1234567 becomes
  // 1234.567, rounds to 1235 and shows as 1.235 with K. M goes with a division by 1000000 and B by
  // 1000000000, and from 1e15 on the text stays 999.999B.
  for (Case c : {
           Case{0, "0"},
           Case{999, "999"},
           Case{1000, "1.000"},
           Case{12345, "12.345"},
           Case{999999, "999.999"},
           Case{1000000, "1.000K"},
           Case{1234567, "1.235K"},
           Case{123456789, "123.457K"},
           Case{999999999, "1000.000K"},  // 999999.999 reaches 1000000 in single precision
           Case{1234567890, "1.235M"},
           Case{987654321012.0, "987.654M"},
           Case{1234567890123.0, "1.235B"},
           Case{999999999999999.0, "1000.000B"},
           Case{1e15, "999.999B"},
           Case{1e300, "999.999B"},
           // Halves go to the even neighbour, before and after the cut.
           Case{2.5, "2"},
           Case{3.5, "4"},
           Case{1234.5, "1.234"},
           Case{1235.5, "1.236"},
           Case{1234500, "1.234K"},
           Case{1235500, "1.236K"},
           Case{999.4, "999"},
           Case{-42, "-42"},
       })
    EXPECT_EQ(Shown(c.value), c.shown) << "value " << c.value;
}
