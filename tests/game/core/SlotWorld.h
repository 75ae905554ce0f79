/*
 * Builds a ready-made shop scene through member initialisers, so constructing a SlotWorld is the
 * whole setup. Declaration order is the order of work: types are registered and the database
 * attached, then come the progression table and the abilities, then the character templates that
 * point at them, and the slots last. Tests keep references to these objects and move time on with
 * Step or StepSeconds. The templates and assets are made through db, which is declared first and
 * so destroyed last.
 */
#pragma once
// A small shop world built in code: two ent slots and a fixture slot, and three catalogue
// templates (an owned ent with a manual ability, an ent with an automatic ability that is not
// owned, an owned fixture). Each template has its catalogue entry, purchase info and a save
// identifier, as the shipped ones do.
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Combat/CooldownStore.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/GameTypes.h"
#include "game/Saving/JsonSaveableEntity.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/Progression.h"
#include "game/Stats/PurchasableObject.h"

namespace slot_test {

using Kestrow::Core::CharacterButtonControl;
using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::CharacterType;

// A power of two as divisor makes the frame length exact in float, so 64 steps add up to one
// second without drift.
constexpr float kFrame = 1.0f / 64.0f;

class SlotWorld {
 public:
  engine::AssetDatabase db;
  engine::Scene scene;
  // A field kept for its side effects: the comma expression registers the types, attaches the
  // database to the scene and leaves true. It has to stay below db and scene, which it uses, and
  // above the first member that creates an asset.
  bool attached = (Kestrow::RegisterGameTypes(), db.Attach(scene), true);

  // MakeCharacter takes the address of this table and of an ability, so both kinds must be
  // initialised before the first character below.
  Kestrow::Stats::Progression& table = MakeTable();
  Kestrow::Ability::Ability& manual = MakeAbility("abilities/manual", true);
  Kestrow::Ability::Ability& automatic = MakeAbility("abilities/auto", false);
  engine::GameObject& flame = MakeCharacter("ents/flame", CharacterClass::FlameEnt, CharacterType::Ent, true, manual);
  engine::GameObject& wind = MakeCharacter("ents/wind", CharacterClass::WindEnt, CharacterType::Ent, false, automatic);
  engine::GameObject& ice = MakeCharacter("fixtures/ice", CharacterClass::IceFixture, CharacterType::Fixture, true, manual);

  CharacterButtonControl& ent0 = MakeSlot("slots/0", CharacterType::Ent, {-6, -1});
  CharacterButtonControl& ent1 = MakeSlot("slots/1", CharacterType::Ent, {-6, 1});
  CharacterButtonControl& fixture = MakeSlot("slots/2", CharacterType::Fixture, {-4, -3});

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  // Rounds to the nearest whole frame instead of cutting off: 0.3 s is 19.2 frames and runs 19,
  // 0.12 s is 7.68 frames and runs 8.
  void StepSeconds(double seconds) { Step(int(seconds / double(kFrame) + 0.5)); }

  static Kestrow::Stats::InfoStats& InfoOf(engine::GameObject& character) {
    return *character.GetComponent<Kestrow::Stats::BaseStats>()->GetInfoStats();
  }
  // How many live (not template, not about to go) characters of a class there are.
  int LiveCount(CharacterClass c) const {
    int n = 0;
    for (auto* stats : scene.FindObjectsOfType<Kestrow::Stats::BaseStats>(true))
      if (stats->GetCharacterClass() == c && !stats->gameObject().destroyPending()) ++n;
    return n;
  }

 private:
  Kestrow::Stats::Progression& MakeTable() {
    auto& t = db.CreateAsset<Kestrow::Stats::Progression>("stats/table");
    // The three classes get the same cooldown values, so a difference between them in a test
    // cannot come from the table.
    for (CharacterClass c : {CharacterClass::FlameEnt, CharacterClass::WindEnt, CharacterClass::IceFixture}) {
      Kestrow::Stats::ProgressionCharacterClass row;
      row.characterClass = c;
      row.stats = {{Kestrow::Stats::Stat::CooldownTime, {5, 4, 3}}};
      t.characterClasses.push_back(row);
    }
    return t;
  }

  Kestrow::Ability::Ability& MakeAbility(const std::string& id, bool isManuel) {
    auto& a = db.CreateAsset<Kestrow::Ability::Ability>(id);
    a.isManuel = isManuel;
    return a;
  }

  // The prefixes keep the asset ids apart: "ents/flame" also yields "info/ents/flame" and
  // "shop/ents/flame". Entry and template point at each other, the entry through objectToBuy and
  // the template through shopStats.
  engine::GameObject& MakeCharacter(const std::string& id, CharacterClass c, CharacterType kind, bool owned,
                                    Kestrow::Ability::Ability& ability) {
    engine::GameObject& t = db.CreateTemplate(id);
    // Fixtures get this tag too; what tells the kinds apart is characterType on the catalogue
    // entry.
    t.SetTag("Ent");
    auto& info = db.CreateAsset<Kestrow::Stats::InfoStats>("info/" + id);
    info.ConfigurePurchaseStat(owned);
    auto& entry = db.CreateAsset<Kestrow::Stats::CharacterShopStat>("shop/" + id);
    entry.characterType = kind;
    entry.price = 100;
    entry.objectToBuy = &t;
    auto& stats = t.AddComponent<Kestrow::Stats::BaseStats>();
    stats.characterClass = c;
    stats.progression = &table;
    stats.infoStat = &info;
    stats.shopStats = &entry;
    t.AddComponent<Kestrow::Stats::PurchasableObject>();
    t.AddComponent<Kestrow::Ability::CurrentAbility>().ability = &ability;
    t.AddComponent<Kestrow::Combat::CooldownStore>();
    t.AddComponent<Kestrow::Saving::JsonSaveableEntity>().uniqueIdentifier = id;
    return t;
  }

  // The control sits on a child named "Button", so the gameObject of the returned control is that
  // child and not the slot. The save identifier is the slot's id but is attached to the child as
  // well.
  CharacterButtonControl& MakeSlot(const std::string& id, CharacterType kind, engine::Vec2 position) {
    engine::GameObject& slot = scene.CreateObject(id);
    engine::GameObject& o = scene.CreateObject("Button", &slot);
    o.SetTag("EntButton");
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
    auto& control = o.AddComponent<CharacterButtonControl>();
    control.characterType = kind;
    control.characterPosition = position;
    o.AddComponent<Kestrow::Saving::JsonSaveableEntity>().uniqueIdentifier = id;
    return control;
  }
};

}  // namespace slot_test
