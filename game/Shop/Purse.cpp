/*
 * Keeps the coin and diamond balances, raising moneyChanged after each gain or spend, and converts
 * them to and from the saved JSON object. Restoring checks each amount separately, so one bad
 * member does not cost the player the other.
 */
#include "game/Shop/Purse.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace Kestrow::Shop {

void Purse::GainMoney(double gainingAmount) {
  coin += gainingAmount;
  moneyChanged.Raise();
}

void Purse::SpendMoney(double spendingAmount) {
  coin -= spendingAmount;
  moneyChanged.Raise();
}

void Purse::GainDiamond(int gainingAmount) {
  diamond += gainingAmount;
  moneyChanged.Raise();
}

void Purse::SpendDiamond(int spendinAmount) {
  diamond -= spendinAmount;
  moneyChanged.Raise();
}

engine::Json Purse::CaptureAsJToken() {
  engine::Json state = engine::Json::object();
  state["diamond"] = diamond;
  state["coin"] = coin;
  return state;
}

namespace {
// A diamond count is a whole number that fits an int. Files we write hold a JSON integer; a
// whole-valued fraction ("7.0", from a hand-edited file) is the same count.
bool ReadDiamondCount(const engine::Json& value, int& out) {
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (value.is_number_integer()) {
    // Values above the signed 64-bit range must be tested as unsigned: read as int64_t,
    // 18446744073709551615 would turn into -1 and pass as a count.
    if (value.is_number_unsigned()) {
      uint64_t v = value.get<uint64_t>();
      if (v > uint64_t(kMax)) return false;
      out = int(v);
      return true;
    }
    int64_t v = value.get<int64_t>();
    // Both int limits are exact in a double, so the comparison is reliable at the edges.
    if (double(v) < kMin || double(v) > kMax) return false;
    out = int(v);
    return true;
  }
  if (value.is_number_float()) {
    double v = value.get<double>();
    // The range test must precede the cast, since converting an out-of-range double to int is
    // undefined. 7.0 passes; 7.5 fails because its floor is 7; 2147483648.0 fails as one above the
    // int maximum.
    if (!std::isfinite(v) || std::floor(v) != v || v < kMin || v > kMax) return false;
    out = int(v);
    return true;
  }
  return false;
}
}  // namespace

void Purse::RestoreFromJToken(const engine::Json& state) {
  if (!state.is_object()) {
    engine::LogWarning("Purse: saved state ", state.dump(), " is not an object; keeping ", coin, " coins and ",
                       diamond, " diamonds");
    return;
  }
  if (auto it = state.find("coin"); it != state.end()) {
    // Whole JSON numbers are accepted too, so 250 reads as 250.0.
    if (it->is_number() && std::isfinite(it->get<double>())) coin = it->get<double>();
    else engine::LogWarning("Purse: saved \"coin\" ", it->dump(), " is not a number; keeping ", coin, " coins");
  }
  if (auto it = state.find("diamond"); it != state.end()) {
    int read = 0;
    if (ReadDiamondCount(*it, read)) diamond = read;
    else engine::LogWarning("Purse: saved \"diamond\" ", it->dump(), " is not a whole number of diamonds; keeping ",
                            diamond, " diamonds");
  }
}

}  // namespace Kestrow::Shop
