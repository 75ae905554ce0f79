#pragma once
// The four growth rates of one character kind's endless scaling. This record is what a
// character's save carries ("powerData", as JSON text).
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Json.h"

namespace Kestrow::Stats {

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
  // text does not parse, is not an object, or holds a field that is not a number. Fields
  // the text lacks take the defaults above; unknown members are ignored.
  static bool FromJsonText(const std::string& text, InfinitiveData& out, std::string& error);
};

}  // namespace Kestrow::Stats
