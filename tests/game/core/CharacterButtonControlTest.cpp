/*
 * Checks the slots that hold the player's characters: placing, moving and removing them, saving
 * and restoring, touches in battle, and the look of a slot before and after one. Most tests use a
 * SlotWorld and act on its slots directly, then step a frame so that objects can start or
 * disappear before they are counted. Restoring takes two calls, RestoreFromJToken and then
 * RestoreFinished, and the outcome is read after the second. The test of the look uses a
 * BattleWorld instead, because it needs the controller to start and end a battle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Saving/JsonSavingSystem.h"
#include "game/UI/ShopPanel.h"
#include "game/core/BattleWorld.h"
#include "game/core/SlotWorld.h"

using engine::GameObject;
using engine::Json;
using slot_test::CharacterButtonControl;
using slot_test::CharacterClass;
using slot_test::SlotWorld;

namespace {

// An empty optional means an empty slot, so one comparison covers both the class and the absence
// of a character.
std::optional<CharacterClass> Holds(const CharacterButtonControl& slot) { return slot.CurrentUserClass(); }

}  // namespace

// Each case starts with the owned flame ent in ent slot 0 and acts through the slots.
TEST(CharacterButtonControl, PlacingBuyingAndEquippingKeepOneCopyPerClass) {
  struct Case {
    const char* why;
    std::function<void(SlotWorld&)> act;
    std::optional<CharacterClass> slot0, slot1;
    int flames, winds;
  };
  const Case cases[] = {
      {"buying into an occupied slot destroys the old character (it stays owned)",
       [](SlotWorld& w) { w.ent0.BuyCharacter(w.wind); }, CharacterClass::WindEnt, std::nullopt, 0, 1},
      {"equipping a class that stands in another slot moves it there",
       [](SlotWorld& w) { w.ent1.ChangeCharacter(w.flame); }, std::nullopt, CharacterClass::FlameEnt, 1, 0},
      {"equipping the placed clone itself changes nothing",
       [](SlotWorld& w) { w.ent0.ChangeCharacter(*w.ent0.GetCurrentUser()); }, CharacterClass::FlameEnt, std::nullopt, 1, 0},
      {"equipping the template of the class already here leaves one copy",
       [](SlotWorld& w) { w.ent0.ChangeCharacter(w.flame); }, CharacterClass::FlameEnt, std::nullopt, 1, 0},
      {"taking off empties the slot and destroys the character",
       [](SlotWorld& w) { w.ent0.ResetCurrentUser(true); }, std::nullopt, std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SlotWorld w;
    w.ent0.BuyCharacter(w.flame);
    GameObject* first = w.ent0.GetCurrentUser();
    // A failed ASSERT leaves the whole test, not just this case, so the cases after it would not
    // run.
    ASSERT_NE(first, nullptr);
    w.Step();
    c.act(w);
    // The counts below are read after this frame, so a character that was replaced or taken off no
    // longer appears among the live ones.
    w.Step();
    EXPECT_EQ(Holds(w.ent0), c.slot0);
    EXPECT_EQ(Holds(w.ent1), c.slot1);
    EXPECT_EQ(w.LiveCount(CharacterClass::FlameEnt), c.flames);
    EXPECT_EQ(w.LiveCount(CharacterClass::WindEnt), c.winds);
    EXPECT_TRUE(SlotWorld::InfoOf(w.flame).IsPurchased()) << "a character replaced or taken off stays owned";
  }
}

TEST(CharacterButtonControl, AMovedCharacterIsTheSameObjectAtItsNewPlace) {
  SlotWorld w;
  w.ent0.BuyCharacter(w.flame);
  // A handle can still be asked after the move whether the object exists. A raw pointer to a
  // destroyed character would dangle and could not be tested.
  engine::Handle<GameObject> placed = w.ent0.GetCurrentUser();
  w.Step();
  // The argument is the template, not the placed clone, so the slot has to find the standing copy
  // by its class.
  w.ent1.ChangeCharacter(w.flame);
  w.Step();
  ASSERT_TRUE(placed) << "moved, not destroyed";
  EXPECT_EQ(w.ent1.GetCurrentUser(), placed.get());
  EXPECT_EQ(placed->transform().position(), w.ent1.characterPosition);
  // The character also points back at its slot, and that link has to change together with the
  // slot's own reference.
  EXPECT_EQ(placed->GetComponent<Kestrow::Stats::PurchasableObject>()->characterButton.get(), &w.ent1.gameObject());
  EXPECT_EQ(w.ent1.ability, &w.manual);
  EXPECT_EQ(w.ent0.ability, nullptr);
}

TEST(CharacterButtonControl, BuyingPlacesAClonePaidForByNoOneButMarkedOwned) {
  SlotWorld w;
  ASSERT_FALSE(SlotWorld::InfoOf(w.wind).IsPurchased());
  w.ent1.BuyCharacter(w.wind);
  GameObject* clone = w.ent1.GetCurrentUser();
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->isTemplate());
  EXPECT_EQ(clone->transform().position(), w.ent1.characterPosition);
  // Read from the template: ownership has to outlive the clone, which is destroyed when another
  // character takes the slot.
  EXPECT_TRUE(SlotWorld::InfoOf(w.wind).IsPurchased());
  EXPECT_EQ(clone->GetComponent<Kestrow::Stats::PurchasableObject>()->characterButton.get(), &w.ent1.gameObject());
  EXPECT_EQ(w.ent1.ability, &w.automatic);
}

TEST(CharacterButtonControl, SaveRecordsRoundTrip) {
  SlotWorld w;
  EXPECT_EQ(w.ent0.CaptureAsJToken(), Json::object()) << "an empty slot saves {}";
  w.ent0.BuyCharacter(w.flame);
  Json saved = w.ent0.CaptureAsJToken();
  // The class is stored by name. A number in its place is refused on restore, as a test below
  // shows.
  EXPECT_EQ(saved, (Json{{"userClass", "FlameEnt"}}));
  w.Step();

  w.ent0.RestoreFromJToken(Json::object());
  w.ent0.RestoreFinished();
  w.Step();
  EXPECT_EQ(Holds(w.ent0), std::nullopt) << "restoring {} empties the slot";
  EXPECT_EQ(w.LiveCount(CharacterClass::FlameEnt), 0);

  w.ent0.RestoreFromJToken(saved);
  w.ent0.RestoreFinished();
  GameObject* restored = w.ent0.GetCurrentUser();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->name(), w.flame.name()) << "a restored clone takes its template's name";
  EXPECT_EQ(restored->transform().position(), w.ent0.characterPosition);
  EXPECT_EQ(w.ent0.ability, &w.manual);
}

// An edited or stale save must not give free characters, a fixture in an ent slot or one
// class in two slots: every refused record leaves the slot empty and says why.
TEST(CharacterButtonControl, RestoreRefusesRecordsTheSaveCouldNotHaveWritten) {
  struct Case {
    const char* why;
    Json record;
    bool placed;
  };
  const Case cases[] = {
      {"an owned ent", Json{{"userClass", "FlameEnt"}}, true},
      {"a name that is no class", Json{{"userClass", "Dragon"}}, false},
      {"a number", Json{{"userClass", 10}}, false},
      {"a class without a template", Json{{"userClass", "Goblin"}}, false},
      {"a fixture in an ent slot", Json{{"userClass", "IceFixture"}}, false},
      {"a class the player does not own", Json{{"userClass", "WindEnt"}}, false},
      {"not an object", Json::array({"FlameEnt"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Nothing is bought here, so the cases rest on what SlotWorld starts with: the flame ent is
    // owned and the wind ent is not.
    SlotWorld w;
    // Created anew for each case, so a message from an earlier record cannot satisfy a later
    // check.
    engine::LogCapture log;
    w.ent0.RestoreFromJToken(c.record);
    w.ent0.RestoreFinished();
    EXPECT_EQ(w.ent0.GetCurrentUser() != nullptr, c.placed);
    // Checked in both directions: a refused record must be reported, and an accepted one must not
    // be.
    EXPECT_EQ(log.Contains("stays empty"), !c.placed);
  }
}

TEST(CharacterButtonControl, RestoreRefusesAClassThatAlreadyStandsInAnotherSlot) {
  SlotWorld w;
  w.ent1.BuyCharacter(w.flame);
  engine::LogCapture log;
  // Unlike ChangeCharacter, which moves a standing character to the new slot, a restore leaves it
  // where it is and refuses the record.
  w.ent0.RestoreFromJToken(Json{{"userClass", "FlameEnt"}});
  w.ent0.RestoreFinished();
  EXPECT_EQ(w.ent0.GetCurrentUser(), nullptr);
  EXPECT_TRUE(log.Contains("already stands in"));
  EXPECT_EQ(w.LiveCount(CharacterClass::FlameEnt), 1);
}

// The slot records come before the templates' purchase flags in the file; the check waits for
// the whole file, and records that swap two classes between slots both apply.
TEST(CharacterButtonControl, ASaveFileIsCheckedOnceItIsWhollyRestored) {
  SlotWorld w;
  w.ent0.BuyCharacter(w.flame);
  // The wind ent is not owned before this restore; its purchase flag comes from the "ents/wind"
  // entry of the same file. Slot 0 could therefore not be judged by its own record alone. The
  // flame ent changes from slot 0 to slot 1, and one live copy must remain.
  Json file = {{"slots/0", {{"Kestrow.Core.CharacterButtonControl", {{"userClass", "WindEnt"}}}}},
               {"slots/1", {{"Kestrow.Core.CharacterButtonControl", {{"userClass", "FlameEnt"}}}}},
               {"slots/2", {{"Kestrow.Core.CharacterButtonControl", {{"userClass", "IceFixture"}}}}},
               {"ents/wind", {{"Kestrow.Stats.PurchasableObject", true}}}};
  Kestrow::Saving::RestoreSaveables(w.scene, file);
  w.Step();
  EXPECT_EQ(Holds(w.ent0), CharacterClass::WindEnt);
  EXPECT_EQ(Holds(w.ent1), CharacterClass::FlameEnt);
  // The same record is refused in an ent slot, so the kind of slot decides here.
  EXPECT_EQ(Holds(w.fixture), CharacterClass::IceFixture);
  EXPECT_EQ(w.LiveCount(CharacterClass::FlameEnt), 1);
}

TEST(CharacterButtonControl, InBattleATouchUsesOnlyAManualAbility) {
  struct Case {
    const char* why;
    std::function<GameObject*(SlotWorld&)> character;  // placed in the slot first, or none
    bool used;
  };
  const Case cases[] = {
      {"a manual ability is used", [](SlotWorld& w) { return &w.flame; }, true},
      {"an automatic ability fires by itself, not by touch", [](SlotWorld& w) { return &w.wind; }, false},
      {"an empty slot does nothing", [](SlotWorld&) { return nullptr; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SlotWorld w;
    if (GameObject* character = c.character(w)) w.ent0.BuyCharacter(*character);
    w.Step();
    // The mode is set directly instead of through StartGame(), which pre-charges automatic
    // abilities. A running countdown would then no longer prove that the touch had started it.
    w.ent0.SetButtonMode(Kestrow::ButtonMode::Ability);
    w.ent0.GetComponent<engine::Button>()->Click();
    GameObject* user = w.ent0.GetCurrentUser();
    auto* store = user ? user->GetComponent<Kestrow::Combat::CooldownStore>() : nullptr;
    // Both abilities are looked up, so a touch that wrongly started the automatic one would show
    // as well. With an empty slot the store is null and the result is false.
    const bool used = store && (store->GetTimeRemaining(&w.manual) > 0 || store->GetTimeRemaining(&w.automatic) > 0);
    EXPECT_EQ(used, c.used);
  }
}

// The look of a slot through a battle: invisible but touchable in battle, white at 0.607 after.
TEST(CharacterButtonControl, SlotsFadeOutForTheBattleAndComeBackWhite) {
  spine_test::BattleWorld w;
  auto& image = w.slot.AddComponent<engine::Image>();
  w.Begin();
  EXPECT_EQ(image.color, (engine::Color{1, 1, 1, CharacterButtonControl::kDefaultAlpha}));
  Kestrow::UI::ShopPanel::MakeButtonDefault(w.slotButton);
  // An opaque blue differs from the default in colour and alpha, so the last check cannot pass on
  // a look that was never changed.
  w.slotButton.SetImageColor({0, 0, 1, 1});

  w.controller.StartGame();
  EXPECT_EQ(w.slotButton.buttonMode, Kestrow::ButtonMode::Ability);
  EXPECT_EQ(image.color.a, 0) << "invisible in battle";
  EXPECT_TRUE(image.raycastTarget) << "but it still takes touches";

  w.controller.LoadMenu(true, false);
  // 192 frames, so the slot is judged well after the call and not in the frame of the change.
  w.StepSeconds(3);
  EXPECT_EQ(w.slotButton.buttonMode, Kestrow::ButtonMode::Buying);
  EXPECT_EQ(image.color, (engine::Color{1, 1, 1, CharacterButtonControl::kDefaultAlpha}));
}

TEST(CharacterButtonControl, ACharacterPlacedByHandFindsItsSlotWhenItStarts) {
  SlotWorld w;
  // Instantiate goes past BuyCharacter, so the slot has not set the link from the character back
  // to itself. The test supplies the position and currentUser by hand, and the character's first
  // frame has to complete the link.
  GameObject& clone = w.scene.Instantiate(w.flame, w.ent1.characterPosition);
  w.ent1.currentUser = clone;
  w.Step();
  EXPECT_EQ(clone.GetComponent<Kestrow::Stats::PurchasableObject>()->characterButton.get(), &w.ent1.gameObject());
}
