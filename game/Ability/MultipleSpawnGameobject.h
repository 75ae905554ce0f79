#pragma once
// MultipleSpawnGameobject: the summoner's effect. It calls warriors or archers onto the
// field, one at the aimed point or one per aimed point, all standing at the x of the first
// point (a line of defenders). A new cast replaces the summons of the same class that are
// still out. Archers get a limited life, lengthened by the template's durability bonus;
// warriors stay until they fall.
#include "engine/core/GameObject.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class MultipleSpawnGameobject : public EffectStrategy {
 public:
  // A summon template carrying BaseStats, SpecialStats and ChooseSummonType.
  engine::Handle<engine::GameObject> prefabToSpawn;
  float summonLifetime = 10;  // seconds, for archers
  bool isSingle = false;      // one summon at the aimed point

  static void DeclareFields(engine::Fields<MultipleSpawnGameobject>& f) {
    f.Add("prefabToSpawn", &MultipleSpawnGameobject::prefabToSpawn);
    f.Add("summonLifetime", &MultipleSpawnGameobject::summonLifetime);
    f.Add("isSingle", &MultipleSpawnGameobject::isSingle);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

  // Removes the summons (tag "Summon") of the template's character class.
  void DestroySummonsIfExists(engine::Scene& scene) const;
  // Gives an archer its lifetime; a warrior is left as created.
  void ConfigSummon(engine::GameObject& summon) const;
  // The archers' lifetime: summonLifetime with the template's durability bonus.
  float ArcherLifetime() const;

 private:
  void SpawnMultipleObjects(const AbilityData& data) const;
};

}  // namespace Kestrow::Ability
