#pragma once
// Ability: the authored definition of a character's ability. So far only whether the player
// triggers it by hand or it fires by itself.
#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"

namespace Kestrow::Ability {

class Ability : public engine::DataAsset {
 public:
  bool isManuel = true;

  static void DeclareFields(engine::Fields<Ability>& f) { f.Add("isManuel", &Ability::isManuel); }
};

}  // namespace Kestrow::Ability
