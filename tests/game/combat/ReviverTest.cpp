// Revivers: the chance roll, which warrior is copied and where, registration with the summon
// team, and at most one revival per death.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Combat/Reviver.h"
#include "game/Control/SummonTeamControl.h"
#include "game/Control/WarriorSummonControl.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/Progression.h"

namespace {

using engine::GameObject;
using Kestrow::Combat::Reviver;
using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::Stat;
constexpr float kFrame = 1.0f / 60.0f;

// Members are initialised in the order they are declared, so the database and the scene must stay
// above the references built from them. The team object comes with the world and is therefore in
// the scene before MakeReviver can enable a reviver that registers with it.
class ReviverWorld {
 public:
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Stats::Progression& table = db.CreateAsset<Kestrow::Stats::Progression>("stats/progression");
  Kestrow::Stats::InfinitiveStats& scaling = db.CreateAsset<Kestrow::Stats::InfinitiveStats>("stats/summon");
  GameObject& teamObject = scene.CreateObject("Summon Team");
  Kestrow::Control::SummonTeamControl& team = teamObject.AddComponent<Kestrow::Control::SummonTeamControl>();
  GameObject& warriorTemplate = db.CreateTemplate("summons/warrior");

  // Each world seeds the shared random source with the same number, so its rolls repeat from run
  // to run and the counts expected below cannot vary. The chance is a percentage, stored as the
  // one value the shaman's class has for that stat.
  explicit ReviverWorld(float chance) {
    db.Attach(scene);
    engine::Random().Seed(21);
    table.characterClasses = {{CharacterClass::ShamanEnt, "shaman", {{Stat::AbilityEffectPercentage, {chance}}}}};
    // Less than the 80 of a single hit in the last test, so the first hit is enough to kill.
    scaling.baseValues.health = 50;
    scaling.data.health = 1;
    // Copies keep the name of their source, which is how the tests tell a copy of this template
    // from a copy of a warrior in the scene.
    warriorTemplate.SetName("warrior");
    MakeWarrior(warriorTemplate, CharacterClass::DefaultSummon);
  }

  // Serves the template and the warriors in the scene alike. The class set here is the one a dead
  // summon's class has to match for this object to be copied.
  void MakeWarrior(GameObject& o, CharacterClass cls) {
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.characterClass = cls;
    stats.infinitiveData = &scaling;
    o.AddComponent<Kestrow::Control::WarriorSummonControl>();
    o.AddComponent<Kestrow::Stats::Health>().characterType = Kestrow::Stats::Health::CharacterType::SUMMON;
  }

  // Adding the component to an active object registers the reviver at once, without a scene step.
  // The placement fields are set afterwards, which is early enough because they matter only when a
  // copy is placed: x is -4 and y lies between -3 and -1.
  Reviver& MakeReviver(const char* name) {
    GameObject& o = scene.CreateObject(name);
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.characterClass = CharacterClass::ShamanEnt;
    stats.progression = &table;
    auto& reviver = o.AddComponent<Reviver>();
    reviver.basePointX = -4;
    reviver.minY = -3;
    reviver.maxY = -1;
    return reviver;
  }

  // Objects waiting to be destroyed are still in the scene's list, so they are left out. The
  // stored template belongs to the database and is not counted, although it bears the same name as
  // its copies.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& o : scene.objects()) n += o->name() == name && !o->destroyPending();
    return n;
  }
};

TEST(Reviver, RevivesWhenTheChanceIsAtLeastTheRoll) {
  for (float chance : {0.0f, 50.0f, 99.0f}) {
    ReviverWorld w(chance);
    Reviver& reviver = w.MakeReviver("shaman");
    int revived = 0;
    for (int i = 0; i < 300; ++i) {
      // A copy of the source shows the next roll without using it up. This works only while the
      // chance roll is the first number ReviveCharacter draws. Copying anew on each try keeps the
      // forecast right however many numbers a revival draws for its position.
      engine::RandomSource next = engine::Random();
      bool expected = chance >= float(next.Range(0, 100));
      GameObject* copy = reviver.ReviveCharacter(CharacterClass::DefaultSummon);
      EXPECT_EQ(copy != nullptr, expected) << "chance " << chance << ", try " << i;
      if (copy) {
        ++revived;
        EXPECT_FLOAT_EQ(copy->transform().position().x, -4);
        EXPECT_GE(copy->transform().position().y, -3);
        EXPECT_LE(copy->transform().position().y, -1);
        EXPECT_TRUE(copy->activeInHierarchy()) << "a copy of a stored template acts";
      }
    }
    // Rolls run from 0 to 99, so a chance of 99 passes even against the highest one.
    if (chance == 99) EXPECT_EQ(revived, 300);
    // With chance 0 only a roll of 0 passes, since 0 >= 0 holds. That makes about 3 of 300 tries,
    // well under the limit.
    if (chance == 0) EXPECT_LT(revived, 20) << "about one death in a hundred";
  }
}

TEST(Reviver, CopiesOnlyAnInactiveWarriorOfTheDeadSummonsClass) {
  // A chance of 99 passes every roll, so a null result below can only come from the search for a
  // warrior.
  ReviverWorld w(99);
  Reviver& reviver = w.MakeReviver("shaman");
  EXPECT_EQ(reviver.ReviveCharacter(CharacterClass::KnightEnt), nullptr) << "no warrior of that class";

  // A deactivated warrior in the scene comes before the template: its copy is inactive too.
  GameObject& waiting = w.scene.CreateObject("waiting warrior");
  w.MakeWarrior(waiting, CharacterClass::DefaultSummon);
  waiting.SetActive(false);
  GameObject* copy = reviver.ReviveCharacter(CharacterClass::DefaultSummon);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "waiting warrior");
  EXPECT_FALSE(copy->activeSelf());

  waiting.SetActive(true);  // active warriors are never the source
  // The first copy is itself an inactive warrior of the right class. Left inactive, it would be
  // found before the template and the name check below would fail.
  copy->SetActive(true);
  copy = reviver.ReviveCharacter(CharacterClass::DefaultSummon);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "warrior");
}

TEST(Reviver, OnlyTheLastEnabledRegistersAndDisablingAnotherLeavesIt) {
  ReviverWorld w(99);
  Reviver& first = w.MakeReviver("first");
  EXPECT_EQ(w.team.reviver.get(), &first);
  Reviver& second = w.MakeReviver("second");
  EXPECT_EQ(w.team.reviver.get(), &second);
  // Disabling clears the team's entry only if the entry is the reviver being disabled.
  first.gameObject().SetActive(false);
  EXPECT_EQ(w.team.reviver.get(), &second) << "the first one leaving must not unregister the second";
  second.gameObject().SetActive(false);
  EXPECT_EQ(w.team.reviver.get(), nullptr);
  first.gameObject().SetActive(true);
  EXPECT_EQ(w.team.reviver.get(), &first);
  // Called by hand in place of a real shutdown. The same deactivation that cleared the entry for
  // the second reviver now has to leave it.
  first.OnApplicationQuit();
  first.gameObject().SetActive(false);
  EXPECT_EQ(w.team.reviver.get(), &first) << "quitting leaves the registration alone";
}

TEST(Reviver, ASummonIsOfferedForRevivalOnceHoweverOftenItIsHitWhileDying) {
  ReviverWorld w(99);
  w.MakeReviver("shaman");
  GameObject& fighter = w.scene.CreateObject("fighter");
  w.MakeWarrior(fighter, CharacterClass::DefaultSummon);
  w.scene.Step(kFrame);
  auto* health = fighter.GetComponent<Kestrow::Stats::Health>();
  // The first hit takes more than the 50 health there is, and the other three land on a summon
  // already dying. If each were offered for revival, four copies would stand in the scene instead
  // of one.
  for (int hit = 0; hit < 4; ++hit) health->TakeDamage(nullptr, 80);
  EXPECT_EQ(w.Count("warrior"), 1);
  EXPECT_EQ(w.team.currentDead.get(), &fighter);

  // A kill under the colour overload only frees the summon instigator's entry.
  GameObject& victim = w.scene.CreateObject("victim");
  w.MakeWarrior(victim, CharacterClass::DefaultSummon);
  // The tag makes the fighter count as a summon when it is named as the instigator of the next
  // kill.
  fighter.SetTag("Summon");
  w.scene.Step(kFrame);
  victim.GetComponent<Kestrow::Stats::Health>()->TakeDamage(&fighter, 80, engine::Color{1, 0, 0, 1}, 0.2f);
  // Both values are the same as before the second kill: the victim's death adds no copy and does
  // not replace the fighter as the current dead.
  EXPECT_EQ(w.Count("warrior"), 1);
  EXPECT_EQ(w.team.currentDead.get(), &fighter);
}

}  // namespace
