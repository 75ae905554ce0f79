// The boss car: which head it shows, when its passengers step out, and that a car falling
// last does not end the wave with its crew inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Combat/CarControl.h"
#include "game/core/BattleWorld.h"

namespace {

using engine::GameObject;
using Kestrow::Combat::CarControl;
using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::Health;
using spine_test::BattleWorld;
using spine_test::kFrame;

// The first four entries follow the order of the passenger kinds; the fifth belongs to the demon
// car and is not reached by a drawn index. CarTemplate picks heads by these positions, so a new
// order here has to be carried over there.
constexpr std::array<const char*, 5> kHeadNames = {"goblin-head", "bigamachi-head", "soldier-head", "orc-head",
                                                   "demon-head"};

// A battle world with a car template whose passengers are five enemy kinds, in the order
// goblin, bigamachi, soldier, orc and one more (an index the heads have no own entry for).
struct CarWorld {
  // Comes first because the members below create their templates in its database while they are
  // being initialised.
  BattleWorld w;
  Kestrow::Stats::InfinitiveStats& carScaling = spine_test::MakeScaling(w.db, "stats/car", 100);
  std::vector<GameObject*> kinds = {&w.goblin, &Kind("enemies/bigamachi", CharacterClass::Bigamachi),
                                    &Kind("enemies/soldier", CharacterClass::Soldier),
                                    &Kind("enemies/orc", CharacterClass::Orc),
                                    &Kind("enemies/extra", CharacterClass::OtherEnemy)};
  GameObject& demon = Kind("enemies/demon", CharacterClass::Demon);
  std::vector<GameObject*> heads = MakeHeads();
  int cars = 0;

  GameObject& Kind(const std::string& id, CharacterClass cls) {
    // The kinds share the goblin's scaling and differ in class and identity, which is enough for
    // tests that compare template pointers.
    return w.MakeEnemyTemplate(id, cls, w.goblinScaling);
  }
  std::vector<GameObject*> MakeHeads() {
    std::vector<GameObject*> made;
    for (const char* name : kHeadNames) made.push_back(&w.db.CreateTemplate(std::string("heads/") + name));
    return made;
  }

  // The demon and all five heads are set on ordinary cars too, so only the passenger list and
  // isDemonCar decide what a spawned car carries and shows. The running number gives each template
  // its own id.
  GameObject& CarTemplate(std::vector<GameObject*> passengers, bool isDemonCar = false) {
    GameObject& t = w.MakeEnemyTemplate("enemies/car" + std::to_string(++cars), CharacterClass::Car, carScaling);
    t.GetComponent<Kestrow::Control::EnemyController>()->enemyType = Kestrow::EnemyType::Car;
    auto& car = t.AddComponent<CarControl>();
    for (GameObject* p : passengers) car.enemies.emplace_back(p);
    car.isDemonCar = isDemonCar;
    car.demon = &demon;
    car.head1 = &w.db.templates().CreateObject("head1", &t);
    car.head2 = &w.db.templates().CreateObject("head2", &t);
    car.head3 = &w.db.templates().CreateObject("head3", &t);
    car.goblinHead = heads[0];
    car.bigamachiHead = heads[1];
    car.soldierHead = heads[2];
    car.orcHead = heads[3];
    car.demonHead = heads[4];
    // The two tolerances differ, so a mix-up of the axes can show in the release test.
    car.toleranceX = 0.5f;
    car.toleranceY = 0.25f;
    return t;
  }

  // What each of the car's three anchors shows (the names of the heads under it).
  static std::vector<std::string> ShownHeads(const CarControl& car) {
    std::vector<std::string> shown;
    for (const auto& anchor : {car.head1, car.head2, car.head3}) {
      std::string names;
      // Names are joined without a separator: an anchor with two heads gives one long string that
      // matches no head name, and an anchor with none gives "".
      for (GameObject* child : anchor->transform().children()) names += child->name();
      shown.push_back(names);
    }
    return shown;
  }

  CarControl& Spawn(GameObject& carTemplate, engine::Vec2 at = {3, -1}) {
    CarControl& car = *w.scene.Instantiate(carTemplate, at).GetComponent<CarControl>();
    // The car chooses its passengers and puts up its heads in this first frame, so tests can read
    // both as soon as Spawn returns.
    w.Step();
    return car;
  }
  // Living enemies that are not cars.
  std::vector<GameObject*> Passengers() const {
    // Cars are enemies themselves and would otherwise be counted with the crew they let out.
    std::vector<GameObject*> out;
    for (GameObject* e : w.Enemies())
      if (!e->GetComponent<CarControl>()) out.push_back(e);
    return out;
  }
};

}  // namespace

TEST(CarControl, ShowsTheHeadOfTheDrawnIndexAndCarriesThreeOfThatKind) {
  CarWorld c;
  GameObject& fiveKinds = c.CarTemplate(c.kinds);
  std::set<size_t> indicesSeen;
  // A fresh fixed seed for each car keeps the run repeatable. The loop ends once all five indices
  // have turned up; if 60 seeds are not enough, the check after it fails.
  for (uint64_t seed = 1; seed <= 60 && indicesSeen.size() < c.kinds.size(); ++seed) {
    engine::Random().Seed(seed);
    CarControl& car = c.Spawn(fiveKinds);
    ASSERT_EQ(car.selectedEnemies.size(), 3u);
    // The drawn index is worked back from the template the first seat points to, which works
    // because the five kinds are distinct objects.
    auto drawn = std::find(c.kinds.begin(), c.kinds.end(), car.selectedEnemies[0].get());
    ASSERT_NE(drawn, c.kinds.end());
    size_t index = size_t(drawn - c.kinds.begin());
    indicesSeen.insert(index);
    for (const auto& p : car.selectedEnemies) EXPECT_EQ(p.get(), *drawn) << "one kind for all three seats";
    const std::string head = kHeadNames[std::min<size_t>(index, 3)];  // 0, 1, 2, then the orc for any other
    EXPECT_EQ(CarWorld::ShownHeads(car), std::vector<std::string>(3, head)) << "index " << index;
    // Each car is gone before the next is spawned, so they do not pile up in the scene.
    c.w.scene.Destroy(car.gameObject());
    c.w.Step();
  }
  EXPECT_EQ(indicesSeen.size(), c.kinds.size()) << "every index was drawn at least once";

  struct Case {
    const char* why;
    std::vector<GameObject*> passengers;
    bool demonCar;
    GameObject* carried;
    const char* head;
  };
  for (const Case& k : {Case{"a single kind is index 0: the goblin head, whatever the kind", {c.kinds[3]}, false,
                             c.kinds[3], "goblin-head"},
                        Case{"a demon car ignores its list", c.kinds, true, &c.demon, "demon-head"}}) {
    CarControl& car = c.Spawn(c.CarTemplate(k.passengers, k.demonCar));
    ASSERT_EQ(car.selectedEnemies.size(), 3u) << k.why;
    for (const auto& p : car.selectedEnemies) EXPECT_EQ(p.get(), k.carried) << k.why;
    EXPECT_EQ(CarWorld::ShownHeads(car), std::vector<std::string>(3, k.head)) << k.why;
  }
}

TEST(CarControl, ACarWithNoPassengerKindsCarriesNobodyAndSaysSo) {
  CarWorld c;
  // Has to exist before the spawn, since the error is logged while the car starts.
  engine::LogCapture log;
  CarControl& car = c.Spawn(c.CarTemplate({}));
  EXPECT_TRUE(car.selectedEnemies.empty());
  EXPECT_EQ(CarWorld::ShownHeads(car), std::vector<std::string>(3, ""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no passenger kinds"));
  EXPECT_FALSE(car.CarriesPassengers()) << "it holds no wave open";
  // A handle can still be asked about the object after its removal; the reference car cannot be
  // used by then.
  engine::Handle<GameObject> wreck = &car.gameObject();
  car.GetComponent<Health>()->TakeDamage(nullptr, 1e9);
  // Longer than the 0.25 s after which a wreck is removed.
  c.w.StepSeconds(0.3);
  EXPECT_FALSE(wreck);
  EXPECT_TRUE(c.Passengers().empty());
}

TEST(CarControl, PassengersStepOutAfterPointTwoSecondsOnceAndTheWreckGoesAfterPointTwoFive) {
  CarWorld c;
  CarControl& car = c.Spawn(c.CarTemplate({c.kinds[0]}), {3, -1});
  engine::Handle<GameObject> wreck = &car.gameObject();
  Health& health = *car.GetComponent<Health>();
  // Taken before the fatal hit: both delays below are measured from this moment.
  const double died = c.w.scene.time().time;
  health.TakeDamage(nullptr, 1e9);
  ASSERT_TRUE(c.w.StepUntil([&] { return !c.Passengers().empty(); }, 1));
  const double out = c.w.scene.time().time - died;
  // The passengers must come out on the first frame at or after 0.2 s. The 1e-6 absorbs rounding
  // in the summed frame times.
  EXPECT_GE(out, 0.2 - 1e-6);
  EXPECT_LT(out, 0.2 + kFrame);
  ASSERT_EQ(c.Passengers().size(), 3u);
  for (GameObject* p : c.Passengers()) {
    engine::Vec2 at = p->transform().position();
    // The car stood at (3, -1), so x may lie from 2.5 to 3.5 and y from -1.25 to -0.75; adding 1
    // gives the distance from -1.
    EXPECT_LE(std::abs(at.x - 3), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(at.y + 1), 0.25f + 1e-4f);
  }
  ASSERT_TRUE(wreck) << "the wreck stays a moment longer";
  EXPECT_TRUE(health.IsDead());

  // Another `die` (a direct raise, as a revival might) lets nobody else out.
  health.die.Raise();
  ASSERT_TRUE(c.w.StepUntil([&] { return !wreck; }, 1));
  const double gone = c.w.scene.time().time - died;
  EXPECT_GE(gone, 0.25 - 1e-6);
  EXPECT_LT(gone, 0.25 + 2 * kFrame) << "removed at the end of the frame it was destroyed in";
  // Long enough for a second release, 0.2 s after the second raise, to show up in the count.
  c.w.StepSeconds(0.5);
  EXPECT_EQ(c.Passengers().size(), 3u) << "released once";
}

TEST(CarControl, ACarWreckedBeforeItsFirstFrameStillLetsItsPassengersOut) {
  CarWorld c;
  // Instantiated directly, because Spawn would step a frame and the car would have started before
  // the hit.
  GameObject& wreck = c.w.scene.Instantiate(c.CarTemplate({c.kinds[0]}), {3, -1});
  wreck.GetComponent<Health>()->TakeDamage(nullptr, 1e9);
  c.w.StepSeconds(0.3);
  EXPECT_EQ(c.Passengers().size(), 3u);
}

TEST(CarControl, ACarThatFallsLastKeepsTheWaveOpenUntilItsPassengersAreOut) {
  CarWorld c;
  GameObject& carTemplate = c.CarTemplate({&c.w.goblin});
  // The wave holds a single car, which makes it the last enemy to fall.
  c.w.plan.wawes = {BattleWorld::MakeWawe(0.25f, 0.5f, {BattleWorld::MakeGroup(carTemplate, 1, 1, 0.5f)})};
  c.w.Begin();
  c.w.controller.StartGame();
  c.w.Step();
  auto* spawner = c.w.RunningSpawner();
  ASSERT_NE(spawner, nullptr);
  // The car is killed only after the spawner has reached this state and a few more frames have
  // run, so the count of one below is settled.
  ASSERT_TRUE(c.w.StepUntil([&] { return spawner->state == Kestrow::Spawner::EnemySpawner::SpawnState::WAITING; }));
  c.w.Step(3);
  ASSERT_EQ(c.w.Enemies().size(), 1u) << "the car alone";

  c.w.KillEnemies();
  // Short of the 0.2 s release: the car is dead and nobody has stepped out, so a plain count of
  // living enemies would be zero and the wave would end too early.
  c.w.StepSeconds(0.15);
  EXPECT_TRUE(c.w.controller.isGameMode) << "the wreck still carries its crew";
  ASSERT_TRUE(c.w.StepUntil([&] { return c.Passengers().size() == 3; }, 0.2));
  // About 0.4 s after the car's death the wreck is gone as well, so only the goblins hold the wave
  // open.
  c.w.StepSeconds(0.2);
  EXPECT_TRUE(c.w.controller.isGameMode) << "three goblins stand";
  c.w.KillEnemies();
  EXPECT_TRUE(c.w.StepUntil([&] { return !c.w.controller.isGameMode; }, 0.1));
}
