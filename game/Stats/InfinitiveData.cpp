#include "game/Stats/InfinitiveData.h"

#include <cmath>

namespace Kestrow::Stats {

engine::Json InfinitiveData::ToJson() const {
  engine::Json j = engine::Json::object();
  j["damage"] = damage;
  j["abilityDamage"] = abilityDamage;
  j["health"] = health;
  j["upgradeCost"] = upgradeCost;
  return j;
}

std::string InfinitiveData::ToJsonText() const { return ToJson().dump(); }

bool InfinitiveData::FromJsonText(const std::string& text, InfinitiveData& out, std::string& error) {
  engine::Json j = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    error = "not JSON text";
    return false;
  }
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
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      error = std::string("\"") + m.name + "\" is not a finite number";
      return false;
    }
    *m.value = it->get<double>();
  }
  out = read;
  return true;
}

}  // namespace Kestrow::Stats
