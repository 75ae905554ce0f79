#include "game/Stats/InfinitiveData.h"

#include <cmath>
#include <optional>

#include "engine/core/JsonRead.h"
#include "engine/core/JsonWrite.h"

namespace Kestrow::Stats {

namespace {
constexpr int kMaxRecordDepth = 8;  // a flat record; deeper text is not one
}  // namespace

bool IsUsableScalingRate(double rate) { return std::isfinite(rate) && rate > 0 && rate <= kMaxScalingRate; }

engine::Json InfinitiveData::ToJson() const {
  engine::Json j = engine::Json::object();
  j["damage"] = damage;
  j["abilityDamage"] = abilityDamage;
  j["health"] = health;
  j["upgradeCost"] = upgradeCost;
  return j;
}

// Written directly rather than through ToJson(): every save writes one per character kind. The
// text is the same as ToJson().dump().
std::string InfinitiveData::ToJsonText() const {
  std::string text;
  text.reserve(128);
  text += "{\"damage\":";
  engine::AppendJsonDouble(text, damage);
  text += ",\"abilityDamage\":";
  engine::AppendJsonDouble(text, abilityDamage);
  text += ",\"health\":";
  engine::AppendJsonDouble(text, health);
  text += ",\"upgradeCost\":";
  engine::AppendJsonDouble(text, upgradeCost);
  text += '}';
  return text;
}

bool InfinitiveData::FromJsonText(const std::string& text, InfinitiveData& out, std::string& error) {
  // The text comes from the save file: read it as one (linear time, bounded depth).
  std::optional<engine::Json> parsed = engine::ReadJsonText(text, kMaxRecordDepth);
  if (!parsed) {
    error = "not JSON text";
    return false;
  }
  const engine::Json& j = *parsed;
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  InfinitiveData read;
  struct Member {
    const char* name;
    double* value;
  } members[] = {{"damage", &read.damage},
                 {"abilityDamage", &read.abilityDamage},
                 {"health", &read.health},
                 {"upgradeCost", &read.upgradeCost}};
  for (const Member& m : members) {
    auto it = j.find(m.name);
    if (it == j.end()) continue;
    if (!it->is_number() || !IsUsableScalingRate(it->get<double>())) {
      error = std::string("\"") + m.name + "\" " + it->dump() + " is not a usable rate";
      return false;
    }
    *m.value = it->get<double>();
  }
  out = read;
  return true;
}

}  // namespace Kestrow::Stats
