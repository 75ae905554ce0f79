#pragma once
// Loads and owns the authored content under assets/:
//   project.json          layers, tags, sorting layers, scene list, physics settings
//   data/**/*.json        data assets   {"type": "Kestrow.Stats.Progression", ...fields}
//   templates/**/*.json   templates     {"tag", "layer", "active", "position", "rotation",
//                                        "scale", "components": [{"type", "enabled", ...}],
//                                        "children": [{"name", ...same shape}]}
//   scenes/*.json         scenes        {"objects": [object, ...]}
// Ids are paths under their folder without ".json". References in fields: "@id" a data
// asset, "$id" a template ("$id#child/path" an object inside it), "#path" an object in
// the same template or scene ("#" its root in a template).
//
// Broken content (unparsable JSON, unknown type or field, wrong JSON type, a dangling
// reference) is collected with the file and JSON path of each fault; the caller refuses
// to start while errors() is not empty.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"

namespace engine {

struct ContentError {
  std::string file;
  std::string path;  // JSON path inside the file ("/components/1/speed")
  std::string message;
  std::string ToString() const;
};

class AssetDatabase {
 public:
  AssetDatabase();
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // Reads the whole content folder. False when any error was found (see errors()).
  bool LoadFolder(const std::filesystem::path& root);

  // Building content from code or strings (tests, tools): add documents, then Resolve().
  void AddProjectJson(const Json& project, std::string file = "project.json");
  void AddDataAssetJson(std::string id, Json doc, std::string file = {});
  void AddTemplateJson(std::string id, Json doc, std::string file = {});
  void AddSceneJson(std::string id, Json doc, std::string file = {});
  bool Resolve();

  const std::vector<ContentError>& errors() const { return errors_; }
  std::string ErrorReport() const;

  // ---- data assets --------------------------------------------------------------------
  DataAsset* FindAsset(std::string_view id) const;
  template <typename T>
  T* Get(std::string_view id) const {
    return dynamic_cast<T*>(FindAsset(id));
  }
  template <typename T>
  std::vector<T*> AllOfType() const {
    std::vector<T*> out;
    for (const auto& [id, a] : assets_)
      if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
    return out;
  }
  // Adds an asset made in code (tests, fixtures).
  template <typename T>
  T& CreateAsset(std::string id) {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    Adopt(std::move(id), std::move(owned), &DataAssetTypeOf<T>());
    return ref;
  }

  // ---- templates ----------------------------------------------------------------------
  Scene& templates() { return *templates_; }
  GameObject* FindTemplate(std::string_view id) const;
  // An empty template made in code (tests, fixtures).
  GameObject& CreateTemplate(std::string id);

  // ---- scenes -------------------------------------------------------------------------
  // Creates the scene's objects in `into`, loads their fields, then activates them (Awake
  // and OnEnable run here, in file order). False (with errors()) when it does not load.
  bool LoadScene(std::string_view id, Scene& into);
  // Scenes by build index, from project.json's "scenes" list.
  const std::vector<std::string>& sceneList() const { return sceneList_; }
  // Binds a live scene to this content (template store, asset access).
  void Attach(Scene& scene);

  const Json& project() const { return project_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  struct PendingComponent;
  struct ObjectIndex;
  class Loader;

  void Adopt(std::string id, std::unique_ptr<DataAsset> asset, const DataAssetTypeInfo* type);
  void ReadDocument(const std::filesystem::path& file, const std::string& kind, const std::string& id);
  GameObject* BuildObject(Scene& scene, const Json& node, GameObject* parent, const std::string& file,
                          const std::string& jsonPath, const std::string& objectPath, ObjectIndex& index,
                          std::vector<PendingComponent>& pending, bool live);
  void Report(std::string file, std::string path, std::string message);

  std::filesystem::path root_;
  Json project_ = Json::object();
  std::vector<std::string> sceneList_;
  std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
  std::map<std::string, GameObject*, std::less<>> templateRoots_;
  std::unique_ptr<Scene> templates_;
  std::vector<ContentError> errors_;

  struct Document {
    std::string id, file;
    Json doc;
  };
  std::vector<Document> pendingAssets_, pendingTemplates_;
  std::map<std::string, Document, std::less<>> scenes_;
  std::vector<std::string> declaredTags_;
};

}  // namespace engine
