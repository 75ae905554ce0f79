// The binary save: the same members as the JSON save for the active objects, a closed format that
// refuses whatever is not a plain save (kept aside, state untouched), checked names, and a delete
// that resets and reloads at the end of the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/Saving/BinarySaveFormat.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Saving/ISaveable.h"
#include "game/Saving/JsonSavingSystem.h"
#include "game/Saving/SaveableEntity.h"
#include "game/Saving/SavingSystem.h"
#include "game/Saving/SerializableVector3.h"
#include "game/Stats/Experience.h"
#include "game/Stats/InfinitiveStats.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

using Kestrow::Saving::BinarySaveBytes;
using Kestrow::Saving::ParseBinarySave;
using Kestrow::Saving::SavingSystem;

// Stand-ins for the two saveable kinds the binary save is made for: a bought flag (a bool) and
// experience points (a finite float). Both save the same value in either format.
struct BoughtFlag : engine::Component, Kestrow::Saving::ISaveable, Kestrow::Saving::IJsonSaveable {
  bool isBought = false;
  static void DeclareFields(engine::Fields<BoughtFlag>& f) { f.Add("isBought", &BoughtFlag::isBought); }
  Json CaptureState() override { return isBought; }
  void RestoreState(const Json& state) override {
    // Strict on type: a saved 1 or null is not a boolean, so the flag keeps its value and the
    // warning text is what the wrong-type test looks for.
    if (state.is_boolean()) isBought = state.get<bool>();
    else engine::LogWarning("BoughtFlag: not a bool");
  }
  Json CaptureAsJToken() override { return CaptureState(); }
  void RestoreFromJToken(const Json& state) override { RestoreState(state); }
};

struct Points : engine::Component, Kestrow::Saving::ISaveable, Kestrow::Saving::IJsonSaveable {
  float points = 0;
  Json capturedOverride;  // set to make the capture hand out something unstorable
  static void DeclareFields(engine::Fields<Points>& f) { f.Add("points", &Points::points); }
  // A null override means none is set, so null itself cannot be injected this way. CaptureAsJToken
  // ignores the override, which therefore reaches captures through CaptureState alone.
  Json CaptureState() override { return capturedOverride.is_null() ? Json(points) : capturedOverride; }
  void RestoreState(const Json& state) override {
    // The value is read as a double and range-checked before it is narrowed. 1e300 is finite as a
    // double but far above the largest float, and converting it would be undefined behaviour.
    if (state.is_number() && std::isfinite(state.get<double>()) &&
        std::abs(state.get<double>()) <= std::numeric_limits<float>::max())
      points = state.get<float>();
    else
      engine::LogWarning("Points: not a float");
  }
  Json CaptureAsJToken() override { return points; }
  void RestoreFromJToken(const Json& state) override { RestoreState(state); }
};

// Runs in each BinaryGame constructor, so more than once in a test that builds two games. The
// names given here are both the "type" in the scene JSON and the member keys inside a save.
void RegisterFixtures() {
  Kestrow::RegisterGameTypes();
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<BoughtFlag>("Test.BoughtFlag");
  r.RegisterComponent<Points>("Test.Points");
}

// Two active saveable objects, one inactive one, an enemy template to reset, the binary system.
Json Scene() {
  // Each saveable object carries both entity kinds under one identifier, so a binary and a JSON
  // capture of it land under the same key and can be compared directly.
  return Json::parse(R"({"objects": [
    {"name": "Knight", "components": [
      {"type": "Kestrow.Saving.SaveableEntity", "uniqueIdentifier": "knight"},
      {"type": "Kestrow.Saving.JsonSaveableEntity", "uniqueIdentifier": "knight"},
      {"type": "Test.BoughtFlag"}, {"type": "Test.Points"}]},
    {"name": "Bomber", "components": [
      {"type": "Kestrow.Saving.SaveableEntity", "uniqueIdentifier": "bomber"},
      {"type": "Kestrow.Saving.JsonSaveableEntity", "uniqueIdentifier": "bomber"},
      {"type": "Test.BoughtFlag"}]},
    {"name": "Hidden", "active": false, "components": [
      {"type": "Kestrow.Saving.SaveableEntity", "uniqueIdentifier": "hidden"},
      {"type": "Kestrow.Saving.JsonSaveableEntity", "uniqueIdentifier": "hidden"},
      {"type": "Test.Points"}]},
    {"name": "Saving", "components": [{"type": "Kestrow.Saving.SavingSystem"}]}
  ]})");
}

// A complete game in memory. The scene is declared after the database and so is destroyed before
// it. The accessors search the scene on each call, which keeps them valid after a reload has
// replaced the objects.
struct BinaryGame {
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Stats::InfinitiveStats* goblinScaling = nullptr;

  // The order matters: types are registered before any scene names them, and the scaling asset and
  // scene are added before Resolve. The goblin template is then built in code, tied to that
  // scaling asset. Failures are reported with EXPECT because gtest's ASSERT macros cannot be used
  // in a constructor.
  BinaryGame() {
    RegisterFixtures();
    db.AddProjectJson(Json::parse(R"({"scenes": ["main"]})"));
    goblinScaling = &MakeScaling(db, "stats/goblin", true);
    db.AddSceneJson("main", Scene(), "scenes/main.json");
    EXPECT_TRUE(db.Resolve()) << db.ErrorReport();
    engine::GameObject& goblin = db.CreateTemplate("enemies/goblin");
    goblin.AddComponent<Kestrow::Control::EnemyController>();
    goblin.AddComponent<Kestrow::Stats::BaseStats>().infinitiveData = goblinScaling;
    EXPECT_TRUE(db.LoadScene("main", scene)) << db.ErrorReport();
    scene.Step(1.0f / 64);
  }
  SavingSystem& system() const { return *scene.FindObjectOfType<SavingSystem>(); }
  // Walks the whole object list, so it also finds "Hidden", which is inactive.
  engine::GameObject& Object(const char* name) const {
    for (const auto& o : scene.objects())
      if (o->name() == name) return *o;
    // An unknown name throws, which gtest reports as a failed test instead of letting a null
    // reference through.
    throw std::runtime_error(name);
  }
  BoughtFlag& flag(const char* name) const { return *Object(name).GetComponent<BoughtFlag>(); }
  Points& points(const char* name) const { return *Object(name).GetComponent<Points>(); }
  // Every value differs from its default, so a lost or reset value shows. 12.5 is exact in a
  // float, which lets the tests compare with plain equality.
  void Play() {
    flag("Knight").isBought = true;
    points("Knight").points = 12.5f;
    flag("Bomber").isBought = true;
    points("Hidden").points = 99;
  }
  // Everything a save can change, to compare before and after.
  Json Snapshot() const {
    // The braces hold four plain values and no key pairs, so this is a JSON array: after Play it
    // reads [true, 12.5, true, 99].
    return {flag("Knight").isBought, points("Knight").points, flag("Bomber").isBought, points("Hidden").points};
  }
};

// Writes the file by hand, without BinarySaveBytes, so a test can wrap any payload in a valid
// header. The magic takes four bytes and the version one, so the CBOR data starts at offset 5;
// to_cbor appends to what is already in the string.
std::string Cbor(const Json& value) {
  std::string bytes(Kestrow::Saving::kBinarySaveMagic);
  bytes.push_back(char(Kestrow::Saving::kBinarySaveVersion));
  Json::to_cbor(value, bytes);
  return bytes;
}

TEST(BinarySave, RoundTripsTheActiveObjectsWithTheJsonSavesMembers) {
  SaveFolder folder;
  BinaryGame game;
  game.Play();
  ASSERT_TRUE(game.system().Save("slot"));

  std::optional<Json> file = ParseBinarySave(folder.Get("slot.sav"));
  ASSERT_TRUE(file);
  Json json = Json::object();
  // Captures the same running scene through the JSON path, giving the expected members without
  // writing them out here.
  Kestrow::Saving::CaptureSaveables(game.scene, json);
  for (const char* id : {"knight", "bomber"}) EXPECT_EQ((*file)[id], json[id]) << id;
  EXPECT_FALSE(file->contains("hidden")) << "inactive objects take no part";
  EXPECT_EQ((*file)["lastSceneBuildIndex"], 0);

  // A second game on the same folder: the active objects come back, the inactive one does not.
  BinaryGame again;
  again.system().Load("slot");
  EXPECT_TRUE(again.flag("Knight").isBought);
  EXPECT_EQ(again.points("Knight").points, 12.5f);
  EXPECT_TRUE(again.flag("Bomber").isBought);
  // Play set 99 in the first game; 0 is the default of the new one, so nothing was stored for the
  // inactive object.
  EXPECT_EQ(again.points("Hidden").points, 0);
}

TEST(BinarySave, KeepsThePreviousSaveAsBackupAndMembersOfObjectsNotLoaded) {
  SaveFolder folder;
  BinaryGame game;
  // No object in the scene has the identifier "elsewhere", so its member can survive only if Save
  // starts from the existing file and merges the captured objects into it.
  folder.Put("slot.sav", Cbor({{"elsewhere", {{"Test.Points", 3}}}}));
  ASSERT_TRUE(game.system().Save("slot"));
  const std::string first = folder.Get("slot.sav");
  EXPECT_TRUE(ParseBinarySave(first)->contains("elsewhere"));
  game.Play();
  ASSERT_TRUE(game.system().Save("slot"));
  // The backup must equal the previous file byte for byte, not merely parse to the same content.
  EXPECT_EQ(folder.Get("slot.sav.bak"), first);
}

TEST(BinarySave, RefusesAnythingButAPlainSaveAndKeepsItAside) {
  Json deep = Json::array();
  // Each pass wraps the last result once more: 100 passes around an empty array give 101 nested
  // arrays.
  for (int i = 0; i < 100; ++i) deep = Json::array({deep});
  std::string tagged = Cbor(Json::object());
  // An empty map encodes as one byte after the five-byte header, so this cut leaves the header
  // alone for a handwritten payload.
  tagged.resize(5);
  tagged += "\xa1\x61k\xc1\x1a\x00\x00\x00\x01";  // {"k": tag 1 (a date), 1}
  std::string nan = Cbor(Json::object());
  nan.resize(5);
  nan += "\xa1\x61k\xfb\x7f\xf8\x00\x00\x00\x00\x00\x00";  // {"k": NaN}
  struct Case {
    const char* why;
    std::string bytes;
  };
  // With a five-byte header, substr(5) is the bare payload. The 12-byte cut keeps the header, the
  // map byte, the key's length byte and "knigh", so it ends inside the key.
  const Case cases[] = {
      {"empty file", ""},
      {"the JSON save's text", R"({"knight": {"Test.BoughtFlag": true}})"},
      {"wrong magic", "KSAW" + Cbor(Json::object()).substr(4)},
      {"a later format version", "KSAV\x02" + Cbor(Json::object()).substr(5)},
      {"cut short", Cbor({{"knight", {{"Test.BoughtFlag", true}}}}).substr(0, 12)},
      {"bytes after the map", Cbor(Json::object()) + "\x01"},
      {"not a map at the top", Cbor(Json::array({1, 2}))},
      {"too deep", Cbor({{"knight", deep}})},
      {"a byte string", Cbor({{"knight", {{"Test.BoughtFlag", Json::binary({1, 2, 3})}}}})},
      {"a CBOR tag", tagged},
      {"a number that is not finite", nan},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so the file kept aside is always numbered 1.
    SaveFolder folder;
    BinaryGame game;
    // Played values differ from a fresh scene's, so the comparison below catches a reset as well
    // as a partial load.
    game.Play();
    const Json before = game.Snapshot();
    folder.Put("slot.sav", c.bytes);
    engine::LogCapture log;
    game.system().Load("slot");
    EXPECT_EQ(game.Snapshot(), before) << c.why;
    EXPECT_EQ(folder.Get("slot.sav.corrupt-1"), c.bytes) << c.why << ": kept aside as it was";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be read")) << c.why;
    // Later saves work and write a file that reads back.
    EXPECT_TRUE(game.system().Save("slot")) << c.why;
    EXPECT_TRUE(ParseBinarySave(folder.Get("slot.sav"))) << c.why;
  }
}

TEST(BinarySave, WrongTypedValuesKeepTheStateAndAreLogged) {
  SaveFolder folder;
  BinaryGame game;
  game.Play();
  // The file itself is well formed, so it gets past the parser; the refusal is left to the type
  // checks for the single values.
  folder.Put("slot.sav", Cbor({{"knight", {{"Test.BoughtFlag", 1}, {"Test.Points", "lots"}}},
                               {"bomber", {{"Test.BoughtFlag", nullptr}}},
                               {"lastSceneBuildIndex", 0}}));
  engine::LogCapture log;
  game.system().Load("slot");
  EXPECT_TRUE(game.flag("Knight").isBought);
  EXPECT_EQ(game.points("Knight").points, 12.5f);
  EXPECT_TRUE(game.flag("Bomber").isBought);
  EXPECT_TRUE(log.Contains("not a bool"));
  EXPECT_TRUE(log.Contains("not a float"));
  EXPECT_TRUE(folder.Has("slot.sav")) << "a readable file stays where it is";
}

TEST(BinarySave, AnUnstorableCaptureKeepsTheLastSavedValue) {
  SaveFolder folder;
  BinaryGame game;
  game.points("Knight").points = 4;
  ASSERT_TRUE(game.system().Save("slot"));
  // Infinity is a JSON number in memory but not a value the save accepts. Save still succeeds, and
  // the 4 written by the first save stays in the file.
  game.points("Knight").capturedOverride = std::numeric_limits<double>::infinity();
  engine::LogCapture log;
  ASSERT_TRUE(game.system().Save("slot"));
  EXPECT_EQ((*ParseBinarySave(folder.Get("slot.sav")))["knight"]["Test.Points"], 4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot hold"));
}

TEST(BinarySave, RefusesNamesThatAreNotPlainSaveNamesAndFailedWrites) {
  SaveFolder folder;
  BinaryGame game;
  engine::LogCapture log;
  // One name climbs out of the folder, one holds a separator and one a control character. Load has
  // no result to check, so the folder listing below shows that neither call left a file.
  for (const char* name : {"../escape", "a/b", "bad\nname"}) {
    EXPECT_FALSE(game.system().Save(name)) << name;
    game.system().Load(name);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.outside() / "escape.sav"));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{});

  engine::SetWriteFaultForTests(3);
  // EXPECT rather than ASSERT, so a failure here still reaches the call that clears the fault;
  // left set, it would carry over into later tests.
  EXPECT_FALSE(game.system().Save("slot")) << "a failed write is not a success";
  engine::ClearWriteFaultForTests();
  EXPECT_FALSE(folder.Has("slot.sav"));
}

TEST(BinarySave, DeleteResetsReloadsAtTheFrameEndAndLeavesTheSettings) {
  SaveFolder folder;
  BinaryGame game;
  game.Play();
  ASSERT_TRUE(game.system().Save("slot"));
  ASSERT_TRUE(game.system().Save("slot"));  // and a backup
  engine::DefaultKeyValueStore().SetInt("fps", 90);
  game.goblinScaling->data = {3, 3, 3, 3};
  auto& loader = game.scene.System<engine::SceneLoader>();
  // Later counts are compared with this baseline, so it does not matter whether the fixture's own
  // scene load was counted.
  const int loadsBefore = loader.loadCount();

  game.system().Delete("slot");
  EXPECT_FALSE(folder.Has("slot.sav"));
  EXPECT_FALSE(folder.Has("slot.sav.bak"));
  // The damage was raised to 3 above; the goblin template built by the fixture refers to this
  // asset.
  EXPECT_EQ(game.goblinScaling->data.damage, 1);
  EXPECT_EQ(loader.loadCount(), loadsBefore) << "not from inside the call";
  EXPECT_FALSE(game.system().Save("slot")) << "the deleted game must not come back";
  EXPECT_FALSE(folder.Has("slot.sav"));

  // The reload waits for this step. Until then Save refuses, since the old objects still hold the
  // deleted progress and would write it back.
  game.scene.Step(1.0f / 64);
  EXPECT_EQ(loader.loadCount(), loadsBefore + 1);
  EXPECT_FALSE(game.flag("Knight").isBought) << "the scene was built again";
  EXPECT_EQ(engine::DefaultKeyValueStore().GetInt("fps"), 90);
  EXPECT_TRUE(game.system().Save("slot")) << "the new scene saves again";
}

TEST(BinarySave, ExperienceTakesOnlyAFiniteFloat) {
  SaveFolder folder;
  BinaryGame game;
  engine::GameObject& player = game.Object("Bomber");
  auto& experience = player.AddComponent<Kestrow::Stats::Experience>();
  experience.experiencePoints = 250;
  ASSERT_TRUE(game.system().Save("slot"));
  EXPECT_EQ((*ParseBinarySave(folder.Get("slot.sav")))["bomber"]["Kestrow.Stats.Experience"], 250);
  struct Case {
    Json saved;
    float kept;
  };
  engine::LogCapture log;
  // The cases run in order on one component. 12.5 replaces the 250, then 1e300, "12" and true are
  // each refused and leave 12.5, and finally -3 is taken, so a negative value is valid.
  for (Case c : {Case{12.5, 12.5f}, Case{1e300, 12.5f}, Case{"12", 12.5f}, Case{true, 12.5f}, Case{-3, -3}}) {
    folder.Put("slot.sav", Cbor({{"bomber", {{"Kestrow.Stats.Experience", c.saved}}}}));
    game.system().Load("slot");
    EXPECT_EQ(experience.experiencePoints, c.kept) << c.saved.dump();
  }
}

TEST(BinarySave, SerializableVector3KeepsItsMembers) {
  Kestrow::Saving::SerializableVector3 v(Kestrow::Saving::Vector3{1.5f, -2, 3});
  Json state = v.ToState();
  EXPECT_EQ(state, Json({{"x", 1.5}, {"y", -2}, {"z", 3}}));
  // Goes through the real writer and reader. 1.5, -2 and 3 are exact in a float, so the vector
  // must come back equal, without a tolerance.
  std::optional<Json> back = ParseBinarySave(BinarySaveBytes({{"v", state}}));
  EXPECT_EQ(Kestrow::Saving::SerializableVector3::FromState((*back)["v"]).ToVector(), v.ToVector());
}

}  // namespace
}  // namespace saving_test
