/*
 * Checks the order in which an ability use runs through its stages and the moment it is paid,
 * using scripted targeting, filters and effects instead of real content. Each test builds a fresh
 * Pipeline and starts a use, whose targeting either completes at once or waits until the test
 * finishes it. Filters and effects write into one shared log, so its lines show both the order of
 * the stages and how often the targets were walked. Mana, cooldown and log together tell whether a
 * use was refused, dropped or paid.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/Ability/AbilityControl.h"
#include "game/ability/ScriptedStrategies.h"
#include "game/cooldown/CooldownWorld.h"

namespace {

using abilitytest::CharacterClass;
using abilitytest::HeldTargeting;
using abilitytest::LoggingEffect;
using abilitytest::LoggingFilter;
using abilitytest::Names;
using Kestrow::Ability::TargetSequence;

// A knight (30 mana, 4 s cooldown) with a manual ability whose stages log into `log`.
struct Pipeline {
  // Members are built in this order: the world has to come first, since the notice and the knight
  // are made through it, and the knight is handed the address of the ability.
  abilitytest::CooldownWorld w;
  std::vector<std::string> log;
  Kestrow::Ability::Ability ability;
  HeldTargeting targeting;
  LoggingFilter first, second;
  LoggingEffect damage;
  engine::GameObject& manaNotice = w.Tagged("Mana Text", "ManaText");
  abilitytest::Character knight = w.MakeCharacter("knight", CharacterClass::KnightEnt, &ability);

  Pipeline() {
    first.name = "first";
    second.name = "second";
    damage.name = "damage";
    // The stages and the ability hold pointers to members of this struct, so a Pipeline must stay
    // where it was built and not be copied.
    first.log = second.log = damage.log = &log;
    ability.targetingStrategy = &targeting;
    // Both filters are ready to log but not part of the ability; a test that wants them lists them
    // itself.
    ability.effectStrategies = {&damage};
    w.Begin();
    manaNotice.SetActive(false);  // the controller found it while it was showing
  }
  float Cooldown() const { return knight.store->GetTimeRemaining(&ability); }
};

}  // namespace

TEST(AbilityPipeline, NothingIsPaidUntilTargetingCompletes) {
  Pipeline p;
  p.ability.UseAbility(*p.knight.object);
  ASSERT_EQ(p.targeting.pending.size(), 1u);
  EXPECT_FLOAT_EQ(p.w.mana.GetMana(), 100);
  EXPECT_FLOAT_EQ(p.Cooldown(), 0);
  EXPECT_TRUE(p.log.empty());

  // Completing the aim is what pays: 100 - 30 leaves 70, and the 4 s cooldown starts.
  p.targeting.Finish();
  EXPECT_FLOAT_EQ(p.w.mana.GetMana(), 70);
  EXPECT_FLOAT_EQ(p.Cooldown(), 4);
  EXPECT_EQ(p.log, (std::vector<std::string>{"damage []"})) << "no filters, no target needed: the effects run";
}

TEST(AbilityPipeline, TheManaTestComesBeforeTheCooldownTest) {
  Pipeline p;
  // The first use now pays inside the call and leaves 70 mana, enough for another. The second can
  // therefore only fail on the cooldown, and the hidden notice shows that it did.
  p.targeting.completeAtOnce = true;
  p.ability.UseAbility(*p.knight.object);
  ASSERT_FLOAT_EQ(p.Cooldown(), 4);
  p.ability.UseAbility(*p.knight.object);
  EXPECT_FALSE(p.manaNotice.activeSelf()) << "cooling down with mana to spare: silently dropped";
  EXPECT_EQ(p.log.size(), 1u);

  p.w.mana.UseMana(50);  // 20 left, cost 30
  p.ability.UseAbility(*p.knight.object);
  EXPECT_TRUE(p.manaNotice.activeSelf()) << "short of mana and cooling down: the mana notice";
  EXPECT_EQ(p.log.size(), 1u);
}

TEST(AbilityPipeline, ManaExactlyEqualToTheCostPassesBothTests) {
  Pipeline p;
  // Mana is tested when the use starts and again when the aim completes. Both tests must accept 30
  // against a cost of 30, or the pool would not reach 0.
  p.w.mana.mana = 30;
  p.ability.UseAbility(*p.knight.object);
  p.targeting.Finish();
  EXPECT_FLOAT_EQ(p.w.mana.GetMana(), 0);
  EXPECT_FALSE(p.manaNotice.activeSelf());
}

TEST(AbilityPipeline, ManaSpentWhileAimingDropsTheUseSilently) {
  Pipeline p;
  p.ability.UseAbility(*p.knight.object);
  // Leaves 20 of 100, short of the 30 needed when the aim completes. Unlike a refusal at the
  // start, this late one shows no notice.
  p.w.mana.UseMana(80);
  p.targeting.Finish();
  EXPECT_FLOAT_EQ(p.w.mana.GetMana(), 20);
  EXPECT_FLOAT_EQ(p.Cooldown(), 0);
  EXPECT_TRUE(p.log.empty());
  EXPECT_FALSE(p.manaNotice.activeSelf());
}

TEST(AbilityPipeline, ACancelledAimOrAMissingRequiredTargetCostsNothing) {
  struct Case {
    const char* name;
    bool required, cancel, withTarget;
    bool pays;
  };
  for (Case c : {Case{"cancelled", false, true, true, false}, Case{"required, none", true, false, false, false},
                 Case{"required, empty", true, false, true, false}, Case{"required, hit", true, false, true, true}}) {
    Pipeline p;
    engine::GameObject& enemy = p.w.scene.CreateObject("enemy");
    p.ability.isTargetRequired = c.required;
    if (c.withTarget) {
      // The cancelled row gets a real target, so that the cancel alone explains why nothing is
      // paid.
      bool hit = c.pays || c.cancel;
      // The empty sequence returns true without calling its visitor: it ran to its end and had
      // nothing to offer. That differs from the "none" row, where no targets are set at all.
      p.targeting.SetTargets(hit ? TargetSequence::Of(enemy) : TargetSequence::Make([](TargetSequence::Visitor) { return true; }));
    }
    p.ability.UseAbility(*p.knight.object);
    // The targeting is still finished afterwards, so a completion that arrives after the cancel
    // must have no effect.
    if (c.cancel) p.targeting.pendingData.front()->CancelAbility();
    p.targeting.Finish();
    EXPECT_FLOAT_EQ(p.w.mana.GetMana(), c.pays ? 70 : 100) << c.name;
    EXPECT_FLOAT_EQ(p.Cooldown(), c.pays ? 4 : 0) << c.name;
    EXPECT_EQ(p.log.size(), c.pays ? 1u : 0u) << c.name;
  }
}

TEST(AbilityPipeline, FiltersAreChainedInOrderAndTheTargetTestPullsOneElement) {
  Pipeline p;
  engine::GameObject& a = p.w.scene.CreateObject("a");
  engine::GameObject& b = p.w.scene.CreateObject("b");
  // A visitor returns false to stop the walk, and && then skips b. That is how the target test
  // gets by with one element.
  p.targeting.SetTargets(TargetSequence::Make([&a, &b](TargetSequence::Visitor visit) { return visit(a) && visit(b); }));
  p.ability.filteringStrategies = {&p.first, &p.second};
  p.ability.isTargetRequired = true;
  p.ability.UseAbility(*p.knight.object);
  p.targeting.Finish();
  // Chaining is logged once, but the filters run anew on each walk: the target test sees only a,
  // the effect sees a and b.
  EXPECT_EQ(p.log, (std::vector<std::string>{"first chained", "second chained",
                                              // the target test: one element through the chain, then it stops
                                              "first saw a", "second saw a",
                                              // the effect's own traversal, afresh
                                              "first saw a", "second saw a", "first saw b", "second saw b",
                                              "damage [a b]"}));
}

TEST(AbilityPipeline, EffectsSeeTheTargetsAnEarlierEffectRewrote) {
  Pipeline p;
  engine::GameObject& aimed = p.w.scene.CreateObject("aimed");
  engine::GameObject& around = p.w.scene.CreateObject("around");
  p.targeting.SetTargets(TargetSequence::Of(aimed));
  LoggingEffect pick;
  pick.name = "pick";
  pick.log = &p.log;
  pick.replaceWith = &around;
  // The order matters: `pick` swaps the targets before `damage` reads them.
  p.ability.effectStrategies = {&pick, &p.damage};
  p.ability.UseAbility(*p.knight.object);
  p.targeting.Finish();
  EXPECT_EQ(p.log, (std::vector<std::string>{"pick [aimed]", "damage [around]"}));
}

TEST(AbilityPipeline, EachUseOfASharedAssetPaysItsOwnPrice) {
  Pipeline p;
  // Both characters share one ability asset, so the price of a use has to stay with that use. With
  // two aims open, the knight's takes 100 to 70 and the flame ent's takes 70 to 50.
  auto flame = p.w.MakeCharacter("flame", CharacterClass::FlameEnt, &p.ability, 20);  // 20 mana, 10 s - 20 %
  p.w.Step();
  p.ability.UseAbility(*p.knight.object);  // the knight starts aiming (30 mana, 4 s)
  p.ability.UseAbility(*flame.object);     // the flame ent starts afterwards
  p.targeting.Finish();                    // the knight's aim lands first
  EXPECT_FLOAT_EQ(p.w.mana.GetMana(), 70);
  EXPECT_FLOAT_EQ(p.Cooldown(), 4);
  p.targeting.Finish();
  EXPECT_FLOAT_EQ(p.w.mana.GetMana(), 50);
  EXPECT_FLOAT_EQ(flame.store->GetTimeRemaining(&p.ability), 8) << "the bonus once: 10 s x 0.8";
}

TEST(AbilityPipeline, AbilityModeBlocksOnlyManualAbilities) {
  Pipeline p;
  p.targeting.completeAtOnce = true;
  // Stands for another aim being open. The manual use is refused before its targeting, which would
  // otherwise complete at once and log.
  p.w.controller.SetAbilityMode(true);
  p.ability.UseAbility(*p.knight.object);
  EXPECT_TRUE(p.log.empty());
  p.ability.isManuel = false;
  p.ability.UseAbility(*p.knight.object);
  EXPECT_EQ(p.log.size(), 1u);
}

TEST(AbilityPipeline, AnAutomaticAbilityFiresInBattleWhenReadyAndRetriesUntilItHits) {
  Pipeline p;
  p.ability.isManuel = false;
  p.ability.isTargetRequired = true;
  p.targeting.completeAtOnce = true;
  bool enemyThere = false;
  engine::GameObject& enemy = p.w.scene.CreateObject("enemy");
  // Counts how often the targets are walked, which shows attempts that pay nothing and leave no
  // line in the log.
  int queries = 0;
  p.targeting.SetTargets(TargetSequence::Make([&](TargetSequence::Visitor visit) {
    ++queries;
    return enemyThere ? visit(enemy) : true;
  }));
  p.w.Step(3);
  EXPECT_EQ(queries, 0) << "not in the menu";

  p.w.controller.isGameMode = true;
  p.w.Step(3);
  // A try without a target costs nothing and starts no cooldown, so the next frame tries again:
  // three frames, three walks.
  EXPECT_EQ(queries, 3) << "tried in every frame";
  EXPECT_FLOAT_EQ(p.w.mana.GetMana(), 100);

  enemyThere = true;
  p.w.Step();
  EXPECT_EQ(p.log, (std::vector<std::string>{"damage [enemy]"}));
  EXPECT_FLOAT_EQ(p.w.mana.GetMana(), 70);
  // 3.9 s is just short of the 4 s cooldown; the 0.2 s below bring it to 4.1.
  p.w.StepSeconds(3.9);
  EXPECT_EQ(p.log.size(), 1u) << "cooling down";
  p.w.StepSeconds(0.2);
  EXPECT_EQ(p.log.size(), 2u) << "fired again as soon as the cooldown ended";
}

TEST(AbilityControl, TheKKeyAndAPressUseTheAbilityManualOrNot) {
  Pipeline p;
  p.targeting.completeAtOnce = true;
  // An ability that is not manual fires by itself only in battle, and game mode is never switched
  // on here, so the uses come from the control.
  p.ability.isManuel = false;
  auto& control = p.knight.object->AddComponent<Kestrow::Ability::AbilityControl>();
  control.ability = &p.ability;
  // The key is not released in this test, so the second step finds it held down.
  p.w.scene.System<engine::Input>().QueueKey(engine::Key::K, true);
  p.w.Step();
  EXPECT_EQ(p.log.size(), 1u);
  p.w.Step();
  EXPECT_EQ(p.log.size(), 1u) << "held, not pressed again";

  // Without this the 4 s cooldown would drop the press below. Mana is no obstacle: 70 is left
  // after the first use.
  p.knight.store->ResetCooldown();
  p.w.Step();
  control.OnPointerDown();
  EXPECT_EQ(p.log.size(), 2u);
}
