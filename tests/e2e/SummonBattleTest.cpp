// Summoners on the authored content, fought for real with a seeded random source: a wave the
// three starters lose on their own is won once a summoner stands in the fourth slot and its
// ability is used from its slot button whenever it is ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/SpawnTargeting.h"
#include "game/Combat/CooldownStore.h"
#include "game/Control/ArcherSummonControl.h"
#include "game/Control/WarriorSummonControl.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Mana.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "support/MainScene.h"

namespace {

// Fights one hard wave frame by frame, with or without a summoner, and compares the result with
// the one expected for each case. SummonBattle is used in a fixed order: Load builds the scene,
// PlaceSummoner may fill a slot, and Play runs the battle and returns an Outcome. Within Play,
// Ready decides when the slot button is pressed, and TouchGround follows for abilities that need a
// place. The parameterised test then checks both the result and that the summons took part.
constexpr float kFrame = 1.0f / 60.0f;
// A wave the starters alone lose on a fresh game.
constexpr int kHardWave = 12;

struct Outcome {
  bool won = false;
  int uses = 0;           // summoner abilities used
  int mostWarriors = 0;   // warriors on the field at once
  int fights = 0;         // frames in which an enemy fought a warrior
  int throws = 0;
};

class SummonBattle {
 public:
  // Declared first, so the folder exists before the scene is built and is removed only after the
  // scene is gone.
  testsupport::TempDataFolder folder{"kestrow-e2e-summons"};
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;

  ::testing::AssertionResult Load() {
    auto loaded = testsupport::LoadMainScene(db, scene, mixer, 4242);
    if (!loaded) return loaded;
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    // Lets the scene run for about a second before a summoner is placed or a battle starts.
    for (int i = 0; i < 60; ++i) scene.Step(kFrame);
    return ::testing::AssertionSuccess();
  }

  // The summoner goes into the first closed ent slot, opened as a tower upgrade would.
  Kestrow::Core::CharacterButtonControl* PlaceSummoner(const std::string& id) {
    engine::GameObject* summoner = db.FindTemplate(id);
    if (!summoner) return nullptr;
    // The search has to include inactive objects, because a closed slot is one. The result is null
    // when the template is unknown or no ent slot is closed.
    for (auto* slot : scene.FindObjectsOfType<Kestrow::Core::CharacterButtonControl>(true)) {
      if (slot->characterType != Kestrow::Stats::CharacterType::Ent || slot->gameObject().activeInHierarchy()) continue;
      // A slot counts as closed when it or a parent is inactive, so the whole chain up to the root
      // is switched on.
      for (engine::GameObject* o = &slot->gameObject(); o; o = o->parent()) o->SetActive(true);
      slot->BuyCharacter(*summoner);
      return slot;
    }
    return nullptr;
  }

  Outcome Play(int wave, Kestrow::Core::CharacterButtonControl* summonerSlot) {
    Outcome outcome;
    // The index counts from 0, so wave 12 is index 11.
    controller->currentEnemySpawnerIndex = wave - 1;
    controller->StartGame();
    // Stops once the game is back in the menu and can be saved, or after about 24000 frames, which
    // is 400 seconds of game time. The condition is tested before the first step, so StartGame
    // must already have left that state.
    for (int frame = 0; frame < int(400 / kFrame) && !(controller->isInMenu && controller->isSaveable); ++frame) {
      scene.Step(kFrame);
      if (summonerSlot && controller->isGameMode && Ready(*summonerSlot)) {
        summonerSlot->UseButton();  // what a touch on the slot does
        ++outcome.uses;
        if (PlacedByTouch(*summonerSlot)) TouchGround({0, -3.9f});
      }
      int warriors = 0;
      // Adds one for each attacking archer in each frame. It measures time spent attacking, not
      // the number of shots.
      for (auto* a : scene.FindObjectsOfType<Kestrow::Control::ArcherSummonControl>()) outcome.throws += a->IsAttacking();
      for (auto* w : scene.FindObjectsOfType<Kestrow::Control::WarriorSummonControl>()) {
        ++warriors;
        // Counted per warrior: two of them fighting in the same frame add 2.
        if (w->IsAttacking()) ++outcome.fights;
      }
      outcome.mostWarriors = std::max(outcome.mostWarriors, warriors);
    }
    // Only a won wave moves the counter on, so winning wave 12 leaves it at 13.
    outcome.won = controller->GetCurrentWawe() == wave + 1;
    return outcome;
  }

 private:
  // The summoner whose summon stands where the player touches the ground next.
  static bool PlacedByTouch(Kestrow::Core::CharacterButtonControl& slot) {
    engine::GameObject* user = slot.GetCurrentUser();
    auto* current = user ? user->GetComponent<Kestrow::Ability::CurrentAbility>() : nullptr;
    auto* ability = current ? current->GetCurrentAbility() : nullptr;
    return ability && dynamic_cast<Kestrow::Ability::SpawnTargeting*>(ability->targetingStrategy);
  }
  // Press and release are queued in separate frames under the same touch number, so the game sees
  // a complete tap. The three frames stepped here are not counted by the loop in Play, and its
  // tallies skip them.
  void TouchGround(engine::Vec2 world) {
    scene.Step(kFrame);
    const engine::Vec2 screen = engine::Camera::main(scene)->WorldToScreenPoint(world);
    auto& input = scene.System<engine::Input>();
    input.QueueTouchDown(77, screen);
    scene.Step(kFrame);
    input.QueueTouchUp(77, screen);
    scene.Step(kFrame);
  }
  bool Ready(Kestrow::Core::CharacterButtonControl& slot) {
    engine::GameObject* user = slot.GetCurrentUser();
    auto* current = user ? user->GetComponent<Kestrow::Ability::CurrentAbility>() : nullptr;
    auto* ability = current ? current->GetCurrentAbility() : nullptr;
    auto* store = user ? user->GetComponent<Kestrow::Combat::CooldownStore>() : nullptr;
    engine::GameObject* player = scene.FindWithTag("Player");
    auto* mana = player ? player->GetComponent<Kestrow::Mana>() : nullptr;
    // A missing part, such as an empty slot, means not ready. A cooldown of exactly 0 is over, and
    // mana equal to the cost is enough; the mana is the player's, while the cost comes from the
    // summoner's own stats.
    if (!ability || !store || !mana || store->GetTimeRemaining(ability) > 0) return false;
    return mana->GetMana() >= user->GetComponent<Kestrow::Stats::BaseStats>()->GetStat(Kestrow::Stats::Stat::Mana);
  }
};

struct Case {
  const char* summoner;  // empty: the starters alone
  bool won;
};

class SummonersTurnAHardWave : public ::testing::TestWithParam<Case> {};

TEST_P(SummonersTurnAHardWave, TheStartersLoseAloneAndWinWithTheSummoner) {
  const Case& c = GetParam();
  SummonBattle b;
  ASSERT_TRUE(b.Load());
  Kestrow::Core::CharacterButtonControl* slot = nullptr;
  if (*c.summoner) {
    slot = b.PlaceSummoner(c.summoner);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->GetCurrentUser(), nullptr);
  }
  Outcome o = b.Play(kHardWave, slot);
  // Checked before the result, since a battle cut off by the time limit would otherwise look like
  // a lost one.
  ASSERT_TRUE(b.controller->isInMenu) << "the battle never ended";
  EXPECT_EQ(o.won, c.won);
  if (*c.summoner) {
    EXPECT_GE(o.uses, 2) << "used again whenever ready";
    // The two are added because a summoner may bring only warriors or only archers.
    EXPECT_GT(o.fights + o.throws, 0) << "its summons fought";
  }
  EXPECT_TRUE(b.scene.FindGameObjectsWithTag("Summon").empty()) << "summons are cleared between battles";
}

INSTANTIATE_TEST_SUITE_P(Summons, SummonersTurnAHardWave,
                         ::testing::Values(Case{"", false}, Case{"ents/necromencer-ent", true},
                                           Case{"ents/dark-ent", true}, Case{"ents/summoner-mushroom", true}),
                         [](const auto& info) {
                           // Skips the five characters of "ents/" and turns hyphens into
                           // underscores, as GoogleTest does not accept hyphens in these names:
                           // "ents/dark-ent" becomes "dark_ent".
                           std::string name = *info.param.summoner ? info.param.summoner + 5 : "StartersAlone";
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
