#include "game/Utils/NumberFormat.h"

#include <cmath>
#include <cstdint>

namespace Kestrow::Utils {

namespace {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfToEven(double v) {
  double lower = std::floor(v);
  double diff = v - lower;
  if (diff > 0.5) return lower + 1;
  if (diff < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::string WithThousandsPoint(int64_t whole) {
  std::string digits = std::to_string(whole);
  digits.insert(digits.size() - 3, ".");
  return digits;
}

}  // namespace

int64_t ClampToInt64(double v) {
  constexpr double kTop = 9223372036854775808.0;  // 2^63
  if (std::isnan(v)) return 0;
  if (v >= kTop) return INT64_MAX;
  if (v < -kTop) return INT64_MIN;
  return int64_t(v);
}

std::string GetValueBasedOnUnit(double value) {
  double rounded = RoundHalfToEven(value);
  // 16 digits and more (a minus sign counts as a digit) do not fit the display.
  if (!(std::fabs(rounded) < 1e15) || (rounded < 0 && rounded <= -1e14)) return "999.999";
  auto whole = int64_t(rounded);
  std::string text = std::to_string(whole);
  size_t digits = text.size();
  if (digits <= 3) return text;
  if (digits <= 6) return WithThousandsPoint(whole);
  double divisor = digits <= 9 ? 1e3 : digits <= 12 ? 1e6 : 1e9;
  // The quotient goes through single precision before it is rounded, as the figures always have.
  auto quotient = float(double(whole) / divisor);
  return WithThousandsPoint(int64_t(RoundHalfToEven(double(quotient))));
}

std::string MakeUnitTransformation(double value) {
  if (value < 1e6) return "";
  if (value < 1e9) return "K";
  if (value < 1e12) return "M";
  return "B";
}

}  // namespace Kestrow::Utils
