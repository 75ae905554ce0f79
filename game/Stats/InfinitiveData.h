#pragma once
// The four growth rates of one character kind's endless scaling. This record is what a
// character's save carries ("powerData", as JSON text).
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Json.h"

namespace Kestrow::Stats {

// The largest growth rate a save may carry, for these records and the global enemy power rate
// alike. Enemies grow by a few percent per won wave (1.02^11600 is about 1e100), so no campaign
// gets near it; and since an enemy's health is its class rate times the power rate times its
// base value, two rates at this bound still leave every amount far inside a double.
inline constexpr double kMaxScalingRate = 1e100;

// A rate a save may carry: finite, above 0 and at most kMaxScalingRate.
bool IsUsableScalingRate(double rate);

struct InfinitiveData {
  // Defaults of a record built from nothing (a saved text that lacks a field); authored
  // assets carry their own rates and a new game sets all four to 1.
  double damage = 0;
  double abilityDamage = 0;
  double health = 0;
  double upgradeCost = 25;

  static void DeclareFields(engine::Fields<InfinitiveData>& f) {
    f.Add("damage", &InfinitiveData::damage);
    f.Add("abilityDamage", &InfinitiveData::abilityDamage);
    f.Add("health", &InfinitiveData::health);
    f.Add("upgradeCost", &InfinitiveData::upgradeCost);
  }

  bool operator==(const InfinitiveData&) const = default;

  // {"damage":..,"abilityDamage":..,"health":..,"upgradeCost":..} in that order; doubles are
  // written so that reading them back gives the same bits.
  engine::Json ToJson() const;
  std::string ToJsonText() const;

  // Reads a record from JSON text. False (with `error` saying why, `out` untouched) when the
  // text does not parse, is not an object, or holds a field that is not a usable rate
  // (IsUsableScalingRate). Fields
  // the text lacks take the defaults above; unknown members are ignored.
  static bool FromJsonText(const std::string& text, InfinitiveData& out, std::string& error);
};

}  // namespace Kestrow::Stats
