/*
 * Feeds JSON to an AssetDatabase, from a folder or from text, and checks both the objects it
 * builds and the errors it reports. Types are registered by name first, the JSON is added, and
 * then references are resolved: "#" leads to an object, "@" to a data asset and "$" to a template.
 * A JSON key reaches a member only through DeclareFields. Errors carry a file name and a path
 * inside the document, so the failing cases compare those as well as the message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Layers.h"
#include "support/Recorder.h"

using engine::AssetDatabase;
using engine::GameObject;
using engine::Handle;
using engine::Json;
using testsupport::Journal;
using testsupport::Recorder;

namespace {
enum class Pace { Slow, Fast };
}
// Maps the names accepted in JSON to values; other text, such as "Medium", is reported as an
// unknown enumeration value. A specialization of an engine template cannot sit inside the unnamed
// namespace, which is why that namespace is closed before it and reopened after.
template <>
struct engine::EnumTraits<Pace> {
  static constexpr std::pair<std::string_view, Pace> values[] = {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}};
};

namespace {
struct SpeedTable : engine::DataAsset {
  std::vector<float> speeds;
  Pace kind = Pace::Slow;
  static void DeclareFields(engine::Fields<SpeedTable>& f) {
    f.Add("speeds", &SpeedTable::speeds);
    f.Add("kind", &SpeedTable::kind);
  }
  // Runs as part of Resolve, and a string pushed here ends up in the database's error report.
  void Validate(std::vector<std::string>& problems) const override {
    if (speeds.empty()) problems.push_back("a speed table needs at least one speed");
  }
};

// Holds one field for each kind of value the loader converts: a number, an object handle, a
// component handle, a template handle, an asset pointer and an enumeration.
struct Walker : engine::Component {
  float speed = 1;
  Handle<GameObject> body;
  Handle<Recorder> bodyRecorder;
  Handle<GameObject> prefab;
  SpeedTable* table = nullptr;
  // The default is the opposite of the Slow expected from the example folder, so a value that was
  // never read would show. SpeedTable does the same the other way round.
  Pace kind = Pace::Fast;
  static void DeclareFields(engine::Fields<Walker>& f) {
    f.Add("speed", &Walker::speed);
    f.Add("body", &Walker::body);
    f.Add("bodyRecorder", &Walker::bodyRecorder);
    f.Add("prefab", &Walker::prefab);
    f.Add("table", &Walker::table);
    f.Add("kind", &Walker::kind);
  }
};

// The names are the "type" strings used in the JSON. This runs before each test of the fixture, so
// registering the same type again must stay harmless.
void RegisterTestTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<Walker>("Test.Walker");
  r.RegisterComponent<Recorder>("Test.Recorder");
  r.RegisterDataAsset<SpeedTable>("Test.SpeedTable");
}

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    Journal().clear();
  }
};
}  // namespace

TEST_F(ContentTest, LoadsTheExampleFolder) {
  AssetDatabase db;
  // The macro has to expand to a string literal, since it is joined with "/content" at compile
  // time.
  ASSERT_TRUE(db.LoadFolder(KESTROW_FIXTURES_DIR "/content")) << db.ErrorReport();
  auto* table = db.Get<SpeedTable>("example/speeds");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->speeds, (std::vector<float>{1.5f, 2.5f}));
  EXPECT_EQ(table->kind, Pace::Fast);

  GameObject* walker = db.FindTemplate("example/walker");
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->name(), "walker");
  EXPECT_EQ(walker->layer(), engine::LayerFromName("Enemy"));
  Walker* w = walker->GetComponent<Walker>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->body.get(), &walker->transform().GetChild(0).gameObject());
  EXPECT_EQ(w->bodyRecorder->label, "walker-body");
  // Comparing pointers shows that the template refers to the database's own asset and not to a
  // copy.
  EXPECT_EQ(w->table, table);
  EXPECT_EQ(w->kind, Pace::Slow);
  EXPECT_TRUE(Journal().empty()) << "templates do not wake";

  engine::Scene scene;
  ASSERT_TRUE(db.LoadScene("example", scene)) << db.ErrorReport();
  // Loading a scene wakes its active objects at once, without a step; Start is absent because no
  // frame has run yet.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"tower.Awake", "tower.OnEnable"}));
  GameObject* spawner = scene.Find("Spawner");
  ASSERT_NE(spawner, nullptr);
  Walker* sw = spawner->GetComponent<Walker>();
  EXPECT_EQ(sw->prefab.get(), walker);
  EXPECT_EQ(sw->body.get(), scene.FindWithTag("Tower"));
  EXPECT_EQ(scene.Find("Hidden"), nullptr);

  // The prefab handle leads from the scene to the template kept in the database. Its body handle
  // points at the template's child, and cloning must move it to the clone's child.
  GameObject& clone = scene.Instantiate(*sw->prefab, {3, 0});
  EXPECT_EQ(clone.GetComponent<Walker>()->body.get(), &clone.transform().GetChild(0).gameObject());
}

// One faulty template and the error it must cause. The name becomes part of the test name, so it
// must be unique and use only letters, digits and underscores. The path is compared exactly, the
// message only as a part of the text.
struct BrokenCase {
  const char* name;
  const char* templateJson;
  const char* expectedPath;
  const char* expectedMessage;
};

// ContentTest brings the type registration, and WithParamInterface adds the parameter without a
// second Test base class.
class BrokenContentTest : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, ReportsFileAndPath) {
  const BrokenCase& c = GetParam();
  AssetDatabase db;
  // This asset is valid, so the first error must come from the template added next.
  db.AddDataAssetJson("example/speeds", Json::parse(R"({"type": "Test.SpeedTable", "speeds": [1]})"));
  db.AddTemplateJson("units/bad", Json::parse(c.templateJson));
  EXPECT_FALSE(db.Resolve());
  ASSERT_FALSE(db.errors().empty());
  const engine::ContentError& e = db.errors().front();
  // The file name is put together from the content kind and the key, even though this template
  // came from memory.
  EXPECT_EQ(e.file, "templates/units/bad.json");
  EXPECT_EQ(e.path, c.expectedPath);
  EXPECT_NE(e.message.find(c.expectedMessage), std::string::npos) << e.ToString();
}

// Paths use zero-based indices and lead to the value at fault; a fault in a child has
// "/children/0" in front. In the last case "#" does find an object, unlike "#legs", but that
// object has no Recorder, so the complaint is about the component.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"unknown_type", R"({"components": [{"type": "Test.Nope"}]})", "/components/0/type",
                   "unknown component type"},
        BrokenCase{"unknown_field", R"({"components": [{"type": "Test.Walker", "sped": 2}]})", "/components/0/sped",
                   "unknown field"},
        BrokenCase{"wrong_type", R"({"components": [{"type": "Test.Walker", "speed": "fast"}]})",
                   "/components/0/speed", "expected a number"},
        BrokenCase{"dangling_child", R"({"components": [{"type": "Test.Walker", "body": "#legs"}]})",
                   "/components/0/body", "no object '#legs'"},
        BrokenCase{"dangling_asset", R"({"components": [{"type": "Test.Walker", "table": "@missing"}]})",
                   "/components/0/table", "no data asset 'missing'"},
        BrokenCase{"dangling_template", R"({"components": [{"type": "Test.Walker", "prefab": "$units/none"}]})",
                   "/components/0/prefab", "no template"},
        BrokenCase{"bad_enum", R"({"components": [{"type": "Test.Walker", "kind": "Medium"}]})",
                   "/components/0/kind", "unknown enumeration value"},
        BrokenCase{"nested_child", R"({"children": [{"name": "a", "components": [{"type": "Test.Walker", "speed": true}]}]})",
                   "/children/0/components/0/speed", "expected a number"},
        BrokenCase{"missing_component_kind", R"({"components": [{"type": "Test.Walker", "bodyRecorder": "#"}]})",
                   "/components/0/bodyRecorder", "no component of the field's type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, DataAssetValidationAndBadJsonAreReported) {
  AssetDatabase db;
  db.AddDataAssetJson("example/empty", Json::parse(R"({"type": "Test.SpeedTable", "speeds": []})"));
  db.AddDataAssetJson("example/untyped", Json::parse(R"({"speeds": [1]})"));
  EXPECT_FALSE(db.Resolve());
  // One error for each asset: the first fails its own Validate, the second gives no type to build
  // from.
  ASSERT_EQ(db.errors().size(), 2u);
  EXPECT_NE(db.ErrorReport().find("data/example/untyped.json: /type"), std::string::npos);
  EXPECT_NE(db.ErrorReport().find("needs at least one speed"), std::string::npos);
}

TEST_F(ContentTest, UnparsableFileNamesTheFile) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("kestrow-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before LoadFolder reads it.
    std::ofstream(dir / "templates" / "broken.json") << "{ \"components\": [ ";
  }
  AssetDatabase db;
  EXPECT_FALSE(db.LoadFolder(dir));
  ASSERT_EQ(db.errors().size(), 1u);
  EXPECT_NE(db.errors()[0].file.find("templates/broken.json"), std::string::npos);
  EXPECT_NE(db.errors()[0].message.find("not valid JSON"), std::string::npos);
  std::filesystem::remove_all(dir);
}
