// A whole game state through the file and back: what a restart must give back, byte for byte.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

using Kestrow::Stats::InfinitiveData;

// The first world ends with its scope, so the second can get its values only from the file.
TEST(SaveRoundTrip, ARestartGivesBackWavePurseAndRates) {
  SaveFolder folder;
  InfinitiveData goblinRates, towerRates;
  double powerRate = 0;
  {
    SaveWorld first;
    first.Play();
    goblinRates = first.goblinScaling.GetData();
    towerRates = first.towerScaling.GetData();
    ASSERT_TRUE(first.wrapper->Save());
    powerRate = first.controller->GetEnemyPowerRate();
    // Guards the comparison further down: a rate that had not grown would match a fresh game as
    // well.
    ASSERT_GT(powerRate, 1.12);
  }
  ASSERT_TRUE(folder.Has(".json")) << "the default save name is empty";

  SaveWorld second;
  EXPECT_EQ(second.controller->currentEnemySpawnerIndex, 7);
  EXPECT_DOUBLE_EQ(second.controller->reward, 1234.5);
  EXPECT_EQ(second.controller->GetEnemyPowerRate(), powerRate);
  EXPECT_EQ(second.goblinScaling.GetData(), goblinRates);
  EXPECT_EQ(second.towerScaling.GetData(), towerRates);
  // 12345.678 has no exact binary form, so exact equality requires the file to carry enough digits
  // to restore the very same double.
  EXPECT_EQ(second.purse->coin, 12345.678);
  EXPECT_EQ(second.purse->diamond, 42);
  EXPECT_FALSE(second.settingsPanel.activeSelf()) << "a returning player skips the first-start settings";
}

TEST(SaveRoundTrip, SavingAgainWithoutAChangeWritesTheSameBytes) {
  SaveFolder folder;
  std::string written;
  {
    SaveWorld first;
    first.Play();
    ASSERT_TRUE(first.wrapper->Save());
    written = folder.Get(".json");
    // This save starts from the file just written, so a member that was appended twice or moved
    // would show up as changed bytes.
    ASSERT_TRUE(first.wrapper->Save());
    EXPECT_EQ(folder.Get(".json"), written);
  }
  // Loaded into a new game and written again, nothing moves either.
  SaveWorld second;
  // Here the values have also passed through loading; a whole number coming back as a fraction, or
  // a digit lost, would change the text.
  ASSERT_TRUE(second.wrapper->Save());
  EXPECT_EQ(folder.Get(".json"), written);
}

TEST(SaveRoundTrip, TheFileIsIndentedJsonInTheGamesOwnLayout) {
  SaveFolder folder;
  SaveWorld w;
  w.Play();
  engine::LogCapture log;
  ASSERT_TRUE(w.wrapper->Save());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saving to " + (folder.path() / ".json").string()));

  std::string text = folder.Get(".json");
  EXPECT_NE(text.find("\n  \"game-controller\": {\n    \"Kestrow.Core.ShowHideGameobjects\": {"), std::string::npos)
      << text;
  Json file = Json::parse(text);
  std::vector<std::string> members;
  // The Json type keeps members in file order, so this list checks the layout as well as the
  // names.
  for (auto& [key, value] : file.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"game-controller", "player", "tower", "enemies/goblin",
                                               "lastSceneBuildIndex"}));
  EXPECT_EQ(file["lastSceneBuildIndex"], 0);
  EXPECT_EQ(file["game-controller"]["Kestrow.Core.ShowHideGameobjects"]["spawnerIndex"], 7);
  EXPECT_EQ(file["tower"]["Kestrow.Stats.Health"], 1);
  // The rates are JSON text within a string, not a nested object, and files must keep that form to
  // be readable.
  EXPECT_TRUE(file["tower"]["Kestrow.Stats.BaseStats"]["Tower1"]["powerData"].is_string());
  EXPECT_TRUE(file["player"].contains("Kestrow.Shop.Purse"));
}

TEST(SaveRoundTrip, MembersOfObjectsThisGameDoesNotLoadSurvive) {
  SaveFolder folder;
  // Mixes an object the scene lacks, a known object, the scene index and an array that belongs to
  // no object, in an order the game would not choose itself.
  folder.Put(".json", R"({
  "retired-boss": {"Kestrow.Stats.BaseStats": {"Boss1": {"powerData": "{\"damage\": 3.5}"}}},
  "game-controller": {"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": 3}},
  "lastSceneBuildIndex": 0,
  "later": [1, 2.5, "three"]
})");
  SaveWorld w;
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 3);
  ASSERT_TRUE(w.wrapper->Save());

  Json file = Json::parse(folder.Get(".json"));
  std::vector<std::string> members;
  for (auto& [key, value] : file.items()) members.push_back(key);
  // In a new file lastSceneBuildIndex comes last; here it keeps its third place, and the three
  // objects the file lacked follow "later".
  EXPECT_EQ(members, (std::vector<std::string>{"retired-boss", "game-controller", "lastSceneBuildIndex", "later",
                                               "player", "tower", "enemies/goblin"}))
      << "known members stay in place, new ones are appended";
  EXPECT_EQ(file["retired-boss"], Json::parse(R"({"Kestrow.Stats.BaseStats": {"Boss1": {"powerData": "{\"damage\": 3.5}"}}})"));
  EXPECT_EQ(file["later"], Json::parse(R"([1, 2.5, "three"])"));
}

TEST(SaveRoundTrip, ObjectsAndComponentsWithoutAMemberKeepTheirState) {
  SaveFolder folder;
  // The controller's entry lacks its component (added to the object after this file was
  // written); the tower has no entry at all.
  folder.Put(".json", R"({"game-controller": {"Kestrow.Core.LanguageSettings": "Turkish"},
                         "player": {"Kestrow.Shop.Purse": {"diamond": 5, "coin": 10.5}}})");
  // Built without waking so that the values set below are in place before the load, which must
  // then leave them alone.
  SaveWorld w(false);
  w.controller->currentEnemySpawnerIndex = 2;
  w.towerScaling.data = {2, 2, 2, 2};
  w.Wake();
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 2);
  EXPECT_EQ(w.towerScaling.GetData(), (InfinitiveData{2, 2, 2, 2}));
  // Proves that the file was loaded at all; without it, a load that did nothing would pass the two
  // checks above.
  EXPECT_EQ(w.purse->diamond, 5);
}

}  // namespace
}  // namespace saving_test
