/*
 * Turns JSON content into live engine objects: data assets, templates and scenes. Documents are
 * first queued or stored, then Resolve builds the queued assets and templates in passes: create
 * the objects, load their fields, validate. LoadScene runs the same passes on one stored scene and
 * fills a scene the caller passes in, so Resolve must have run before a scene can refer to assets
 * or templates. Problems are collected in one shared error list instead of stopping at the first,
 * and that list decides whether a load succeeded.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/ContentFile.h"

namespace engine {

namespace fs = std::filesystem;

// Joins the parts with ": ", leaving out an empty path: file "a.json", path "/type" and message
// "bad" give "a.json: /type: bad".
std::string ContentError::ToString() const {
  std::string out = file.empty() ? "<content>" : file;
  if (!path.empty()) out += ": " + path;
  return out + ": " + message;
}

// Objects of one file by their path from the file's root ("" is a template's root).
struct AssetDatabase::ObjectIndex {
  // The transparent comparator lets a string_view be looked up without building a std::string.
  std::map<std::string, GameObject*, std::less<>> byPath;
};

// A component that has been created but whose fields are still unread. The node points into the
// JSON document and the index is borrowed, so both must stay alive and in place until fields are
// loaded and checked.
struct AssetDatabase::PendingComponent {
  Component* component;
  const Json* node;
  std::string file;
  std::string jsonPath;
  ObjectIndex* index;
};

// Resolves references and reports errors while fields of one document are loaded.
class AssetDatabase::Loader : public FieldLoadContext {
 public:
  Loader(AssetDatabase& db, std::string file, std::string basePath, ObjectIndex* index)
      : db_(db), file_(std::move(file)), basePath_(std::move(basePath)), index_(index) {}

  // Adds the path inside the current document part to the base path: base "/components/1" with
  // "/speed" pushed reports "/components/1/speed". A bare "/" is dropped so the base does not end
  // in a slash.
  void Error(const std::string& message) override {
    std::string p = PathString();
    db_.Report(file_, basePath_ + (p == "/" ? "" : p), message);
  }

  // "#hero/body" is looked up among the objects of the same file. "$enemies/orc#body" splits at
  // the '#' into template "enemies/orc" and child path "body"; without a '#' the template's root
  // is the result. A failed lookup reports an error and returns null.
  GameObject* ResolveObject(std::string_view ref) override {
    if (ref.starts_with("#")) {
      std::string_view path = ref.substr(1);
      // Data assets are loaded without an index because they hold no objects, so a '#' reference
      // in one ends in the error below.
      if (index_) {
        auto it = index_->byPath.find(path);
        if (it != index_->byPath.end()) return it->second;
      }
      Error("no object '" + std::string(ref) + "' in this file");
      return nullptr;
    }
    if (ref.starts_with("$")) {
      std::string_view rest = ref.substr(1);
      size_t hash = rest.find('#');
      std::string_view id = rest.substr(0, hash);
      GameObject* root = db_.FindTemplate(id);
      if (!root) {
        Error("no template '" + std::string(id) + "'");
        return nullptr;
      }
      // This test must come before the child lookup: npos + 1 wraps to 0, and the template id
      // itself would then be searched for as a child.
      if (hash == std::string_view::npos) return root;
      Transform* t = root->transform().Find(rest.substr(hash + 1));
      if (!t) {
        Error("template '" + std::string(id) + "' has no child '" + std::string(rest.substr(hash + 1)) + "'");
        return nullptr;
      }
      return &t->gameObject();
    }
    Error("object references start with '#' (this file) or '$' (a template): '" + std::string(ref) + "'");
    return nullptr;
  }

  DataAsset* ResolveAsset(std::string_view ref) override {
    if (!ref.starts_with("@")) {
      Error("data asset references start with '@': '" + std::string(ref) + "'");
      return nullptr;
    }
    // The asset may be one whose own fields are not loaded yet. The pointer is valid all the same,
    // because Resolve creates the assets before reading fields.
    DataAsset* a = db_.FindAsset(ref.substr(1));
    if (!a) Error("no data asset '" + std::string(ref.substr(1)) + "'");
    return a;
  }

 private:
  AssetDatabase& db_;
  std::string file_;
  std::string basePath_;
  // Null when the document being loaded has no objects of its own.
  ObjectIndex* index_;
};

// Templates live in a scene of their own that the database owns, so the root pointers kept by id
// point into it.
AssetDatabase::AssetDatabase() : templates_(std::make_unique<Scene>(Scene::Kind::TemplateStore)) {
  templates_->SetAssets(this);
}

AssetDatabase::~AssetDatabase() = default;

// Only records the problem; the caller decides whether to skip the item or go on.
void AssetDatabase::Report(std::string file, std::string path, std::string message) {
  errors_.push_back({std::move(file), std::move(path), std::move(message)});
}

std::string AssetDatabase::ErrorReport() const {
  std::string out;
  for (const auto& e : errors_) out += e.ToString() + "\n";
  return out;
}

// Hands out raw pointers while ownership stays here, so the database has to outlive the scenes
// attached to it.
void AssetDatabase::Attach(Scene& scene) {
  scene.SetAssets(this);
  scene.SetTemplateStore(templates_.get());
}

// ---- reading files ----------------------------------------------------------------------

namespace {
// A missing folder gives an empty list, which makes the data, templates and scenes folders
// optional.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory iteration order is unspecified. Sorting makes load order, and with it the order of
  // reported errors, the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// The files come from walking `base`, so their path from it is a matter of names: no need to ask
// the file system (fs::relative resolves every link on the way, a system call per part of the
// path, which a browser's file system makes slow).
std::string RelativeTo(const fs::path& file, const fs::path& base) {
  fs::path rel = file.lexically_normal().lexically_relative(base.lexically_normal());
  // The relative path comes out empty when none can be formed from the names alone; the full path
  // is used then.
  return rel.empty() ? file.generic_string() : rel.generic_string();
}

// The id is the path below the base folder without its last extension, with forward slashes on any
// platform: "templates/enemies/orc.json" under "templates" becomes "enemies/orc".
std::string IdOf(const fs::path& file, const fs::path& base) {
  fs::path rel = RelativeTo(file, base);
  rel.replace_extension();
  return rel.generic_string();
}
}  // namespace

void AssetDatabase::ReadDocument(const fs::path& file, const std::string& kind, const std::string& id) {
  // Paths are shown from the root's parent so that messages keep the content folder's name: root
  // "game/content" gives "content/data/x.json".
  std::string shown = root_.empty() ? file.string() : RelativeTo(file, root_.parent_path());
  std::optional<std::string> text = ReadContentFile(file);
  // An unreadable or malformed file is reported and skipped, and the remaining files are still
  // read.
  if (!text) return Report(shown, "", "cannot be read");
  Json doc;
  try {
    doc = Json::parse(*text);
  } catch (const Json::parse_error& e) {
    return Report(shown, "", std::string("not valid JSON: ") + e.what());
  }
  if (kind == "project") AddProjectJson(doc, shown);
  else if (kind == "data") AddDataAssetJson(id, std::move(doc), shown);
  else if (kind == "template") AddTemplateJson(id, std::move(doc), shown);
  else AddSceneJson(id, std::move(doc), shown);
}

bool AssetDatabase::LoadFolder(const fs::path& root) {
  root_ = root;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    Report(root.string(), "", "content folder not found");
    return false;
  }
  // Project settings have to be in place before Resolve, since building templates looks up layer
  // names and checks tags against the declared ones.
  if (fs::exists(root / "project.json")) ReadDocument(root / "project.json", "project", "project");
  for (const auto& f : JsonFilesUnder(root / "data")) ReadDocument(f, "data", IdOf(f, root / "data"));
  for (const auto& f : JsonFilesUnder(root / "templates")) ReadDocument(f, "template", IdOf(f, root / "templates"));
  for (const auto& f : JsonFilesUnder(root / "scenes")) ReadDocument(f, "scene", IdOf(f, root / "scenes"));
  // The result does not cover what is inside scene files: they are parsed and stored here, but
  // their objects are checked in LoadScene.
  return Resolve();
}

void AssetDatabase::AddProjectJson(const Json& project, std::string file) {
  if (!project.is_object()) return Report(std::move(file), "", "project settings must be a JSON object");
  project_ = project;
  // Clears the list first, so a missing key means an empty list and not the previous project's
  // names. Entries that are not strings are reported and left out.
  auto readNames = [&](const char* key, std::vector<std::string>& out) {
    out.clear();
    if (!project.contains(key)) return;
    const Json& list = project[key];
    if (!list.is_array()) return Report(file, std::string("/") + key, "expected an array of names");
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string()) Report(file, std::string("/") + key + "/" + std::to_string(i), "expected a name");
      else out.push_back(list[i].get<std::string>());
    }
  };
  std::vector<std::string> layers;
  readNames("layers", layers);
  // Without any layer names the ones already set stay in force.
  if (!layers.empty()) SetLayerNames(layers);
  readNames("tags", declaredTags_);
  readNames("scenes", sceneList_);
}

void AssetDatabase::AddDataAssetJson(std::string id, Json doc, std::string file) {
  // The display name is built from the id before the next line moves the id away.
  std::string shown = file.empty() ? "data/" + id + ".json" : std::move(file);
  pendingAssets_.push_back({std::move(id), std::move(shown), std::move(doc)});
}

void AssetDatabase::AddTemplateJson(std::string id, Json doc, std::string file) {
  std::string shown = file.empty() ? "templates/" + id + ".json" : std::move(file);
  pendingTemplates_.push_back({std::move(id), std::move(shown), std::move(doc)});
}

void AssetDatabase::AddSceneJson(std::string id, Json doc, std::string file) {
  std::string shown = file.empty() ? "scenes/" + id + ".json" : std::move(file);
  // Scenes skip the pending queue because they are built on demand. A second document with the
  // same id replaces the first.
  scenes_[id] = Document{id, std::move(shown), std::move(doc)};
}

// ---- building objects -------------------------------------------------------------------

GameObject* AssetDatabase::BuildObject(Scene& scene, const Json& node, GameObject* parent, const std::string& file,
                                       const std::string& jsonPath, const std::string& objectPath,
                                       ObjectIndex& index, std::vector<PendingComponent>& pending, bool live) {
  // Only a node that is not a JSON object yields null. Other problems are reported and building
  // goes on, so one load can show many mistakes at once.
  if (!node.is_object()) {
    Report(file, jsonPath.empty() ? "/" : jsonPath, "an object must be a JSON object");
    return nullptr;
  }
  // The default name is the last part of the path: "hero/body" gives "body", and a path without a
  // slash is used whole. A template root has an empty path and gets its name in Resolve.
  std::string name = objectPath.substr(objectPath.rfind('/') == std::string::npos ? 0 : objectPath.rfind('/') + 1);
  if (node.contains("name")) {
    if (node["name"].is_string()) name = node["name"].get<std::string>();
    else Report(file, jsonPath + "/name", "expected a string");
  }
  GameObject& o = scene.CreateObject(name, parent);
  bool isRoot = parent == nullptr;
  if (live && isRoot) o.SetActive(false);  // activated once every field is loaded
  // emplace keeps the first entry, so when two siblings share a name, '#' references reach the
  // earlier one.
  index.byPath.emplace(objectPath, &o);

  Loader ctx(*this, file, jsonPath, &index);
  bool active = true;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    ctx.Push(key);
    // The name was read above, before the object was created, and a template's id is compared in
    // Resolve. The empty branch keeps both from being reported as unknown members.
    if (key == "name" || key == "id") {
    } else if (key == "tag") {
      if (!v.is_string()) ctx.Error("expected a string");
      else {
        std::string tag = v.get<std::string>();
        // With no declared tags any tag is accepted. "Untagged" never needs declaring.
        if (!declaredTags_.empty() && tag != "Untagged" &&
            std::find(declaredTags_.begin(), declaredTags_.end(), tag) == declaredTags_.end())
          ctx.Error("unknown tag '" + tag + "' (declare it in project.json)");
        o.SetTag(tag);
      }
    } else if (key == "layer") {
      // Layers are given by name only; a number becomes -1 and is reported.
      int layer = v.is_string() ? LayerFromName(v.get<std::string>()) : -1;
      if (layer < 0) ctx.Error("unknown layer " + v.dump());
      else o.SetLayer(layer);
    } else if (key == "active") {
      FieldTraits<bool>::Load(active, v, ctx);
    } else if (key == "position") {
      Vec2 p;
      FieldTraits<Vec2>::Load(p, v, ctx);
      o.transform().SetLocalPosition(p);
    } else if (key == "rotation") {
      float r = 0;
      FieldTraits<float>::Load(r, v, ctx);
      o.transform().SetLocalRotation(r);
    } else if (key == "scale") {
      Vec2 s{1, 1};
      // A single number scales both axes: 2 means {2, 2}.
      if (v.is_number()) s = {v.get<float>(), v.get<float>()};
      else FieldTraits<Vec2>::Load(s, v, ctx);
      o.transform().SetLocalScale(s);
    } else if (key == "components") {
      if (!v.is_array()) ctx.Error("expected an array of components");
      else {
        for (size_t i = 0; i < v.size(); ++i) {
          const Json& c = v[i];
          // Component errors go straight to Report with this full path, since the context knows
          // only the "components" member and not the position in the array.
          std::string cpath = jsonPath + "/components/" + std::to_string(i);
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Report(file, cpath, "a component needs a \"type\" name");
            continue;
          }
          const ComponentTypeInfo* type = TypeRegistry::Get().FindComponent(c["type"].get<std::string>());
          if (!type) {
            Report(file, cpath + "/type", "unknown component type '" + c["type"].get<std::string>() + "'");
            continue;
          }
          if (!type->create) {
            Report(file, cpath + "/type", "component type '" + type->name + "' cannot be constructed");
            continue;
          }
          Component& comp = o.AddComponent(*type);
          if (c.contains("enabled")) {
            if (c["enabled"].is_boolean()) comp.SetEnabled(c["enabled"].get<bool>());
            else Report(file, cpath + "/enabled", "expected true or false");
          }
          // Fields wait until the objects exist, because they may refer to objects built later.
          pending.push_back({&comp, &c, file, cpath, &index});
        }
      }
    } else if (key == "children") {
      if (!v.is_array()) ctx.Error("expected an array of objects");
      else {
        for (size_t i = 0; i < v.size(); ++i) {
          const Json& child = v[i];
          std::string childName = child.is_object() && child.contains("name") && child["name"].is_string()
                                      ? child["name"].get<std::string>()
                                      : "child" + std::to_string(i);
          // Template children start without a prefix ("body", then "body/hand") because the root's
          // path is empty; scene children carry their root's name ("hero/body").
          std::string childPath = objectPath.empty() ? childName : objectPath + "/" + childName;
          BuildObject(scene, child, &o, file, jsonPath + "/children/" + std::to_string(i), childPath, index, pending,
                      live);
        }
      }
    } else {
      ctx.Error("unknown object member '" + key + "'");
    }
    ctx.Pop();
  }
  if (!(live && isRoot)) o.SetActive(active);  // a live root waits for LoadScene to activate it
  return &o;
}

// ---- resolving --------------------------------------------------------------------------

void AssetDatabase::Adopt(std::string id, std::unique_ptr<DataAsset> asset, const DataAssetTypeInfo* type) {
  // The id is copied here because the map key below takes it by move.
  asset->id_ = id;
  asset->type_ = type;
  assets_[std::move(id)] = std::move(asset);
}

bool AssetDatabase::Resolve() {
  // 1. Every data asset and template skeleton exists before any field is read, so
  //    references may point forwards, backwards and across files.
  std::vector<std::pair<DataAsset*, const Document*>> assetsToLoad;
  for (const Document& d : pendingAssets_) {
    if (!d.doc.is_object() || !d.doc.contains("type") || !d.doc["type"].is_string()) {
      Report(d.file, "/type", "a data asset needs a \"type\" name");
      continue;
    }
    const DataAssetTypeInfo* type = TypeRegistry::Get().FindDataAsset(d.doc["type"].get<std::string>());
    if (!type) {
      Report(d.file, "/type", "unknown data asset type '" + d.doc["type"].get<std::string>() + "'");
      continue;
    }
    // The first asset with an id wins. The check also sees assets from earlier Resolve calls.
    if (assets_.count(d.id)) {
      Report(d.file, "", "duplicate data asset id '" + d.id + "'");
      continue;
    }
    Adopt(d.id, type->create(), type);
    assetsToLoad.push_back({assets_[d.id].get(), &d});
  }

  std::vector<PendingComponent> pending;
  // Held by pointer so that each index keeps its address while the vector grows; pending
  // components point at them.
  std::vector<std::unique_ptr<ObjectIndex>> indexes;
  for (const Document& d : pendingTemplates_) {
    if (templateRoots_.count(d.id)) {
      Report(d.file, "", "duplicate template id '" + d.id + "'");
      continue;
    }
    // A mismatch is only reported; the template is still registered under the id from its document
    // entry.
    if (d.doc.is_object() && d.doc.contains("id") && d.doc["id"] != d.id)
      Report(d.file, "/id", "the id must match the file's path: '" + d.id + "'");
    indexes.push_back(std::make_unique<ObjectIndex>());
    std::string rootName = d.id.substr(d.id.rfind('/') == std::string::npos ? 0 : d.id.rfind('/') + 1);
    ObjectIndex& index = *indexes.back();
    GameObject* root = BuildObject(*templates_, d.doc, nullptr, d.file, "", "", index, pending, false);
    if (!root) continue;
    if (!(d.doc.contains("name"))) root->SetName(rootName);
    templateRoots_[d.id] = root;
  }

  // 2. Fields.
  for (auto& [asset, doc] : assetsToLoad) {
    // Loading starts at the document's root, hence the empty base path.
    Loader ctx(*this, doc->file, "", nullptr);
    LoadDeclaredFields(asset, asset->typeInfo().fields, doc->doc, ctx, {"type"});
  }
  for (const PendingComponent& p : pending) {
    Loader ctx(*this, p.file, p.jsonPath, p.index);
    LoadDeclaredFields(p.component, p.component->typeInfo().fields, *p.node, ctx, {"type", "enabled"});
  }

  // 3. Checks a field's type cannot make.
  for (auto& [asset, doc] : assetsToLoad) {
    std::vector<std::string> problems;
    // Runs after the field pass, so a check can look at the fields of referenced assets whatever
    // the file order.
    asset->Validate(problems);
    for (auto& m : problems) Report(doc->file, "", m);
  }
  for (const PendingComponent& p : pending) {
    std::vector<std::string> problems;
    p.component->Validate(problems);
    for (auto& m : problems) Report(p.file, p.jsonPath, m);
  }

  // Cleared last, because the lists used above point into these documents.
  pendingAssets_.clear();
  pendingTemplates_.clear();
  // Looks at the whole error list, so a problem reported before this call, such as an unreadable
  // file, also makes it false.
  return errors_.empty();
}

DataAsset* AssetDatabase::FindAsset(std::string_view id) const {
  auto it = assets_.find(id);
  return it == assets_.end() ? nullptr : it->second.get();
}

GameObject* AssetDatabase::FindTemplate(std::string_view id) const {
  auto it = templateRoots_.find(id);
  return it == templateRoots_.end() ? nullptr : it->second;
}

GameObject& AssetDatabase::CreateTemplate(std::string id) {
  std::string name = id.substr(id.rfind('/') == std::string::npos ? 0 : id.rfind('/') + 1);
  GameObject& o = templates_->CreateObject(name);
  // An id already in use now leads to the new object; unlike Resolve, this does not report
  // duplicates.
  templateRoots_[std::move(id)] = &o;
  return o;
}

bool AssetDatabase::LoadScene(std::string_view id, Scene& into) {
  Attach(into);
  auto it = scenes_.find(id);
  if (it == scenes_.end()) {
    Report("scenes/" + std::string(id) + ".json", "", "no such scene");
    return false;
  }
  const Document& d = it->second;
  // Comparing with this count lets a scene load succeed even if earlier, unrelated errors are
  // still in the list.
  size_t errorsBefore = errors_.size();
  if (!d.doc.is_object() || !d.doc.contains("objects") || !d.doc["objects"].is_array()) {
    Report(d.file, "/objects", "a scene needs an \"objects\" array");
    return false;
  }
  for (auto m = d.doc.begin(); m != d.doc.end(); ++m)
    if (m.key() != "objects") Report(d.file, "/" + m.key(), "unknown scene member '" + m.key() + "'");

  ObjectIndex index;
  std::vector<PendingComponent> pending;
  // Each root with the active state it should end up in, since roots are built inactive.
  std::vector<std::pair<GameObject*, bool>> roots;
  const Json& objects = d.doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& node = objects[i];
    // Unnamed roots are numbered by position, so the third is reachable as "#object2".
    std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                           ? node["name"].get<std::string>()
                           : "object" + std::to_string(i);
    GameObject* o = BuildObject(into, node, nullptr, d.file, "/objects/" + std::to_string(i), name, index, pending, true);
    // Only an explicit false keeps a root inactive; a missing value means active.
    bool active = !(node.is_object() && node.contains("active") && node["active"].is_boolean() && !node["active"].get<bool>());
    if (o) roots.push_back({o, active});
  }
  // Starts after the last root is built, so a '#' reference may point to an object further down
  // the file.
  for (const PendingComponent& p : pending) {
    Loader ctx(*this, p.file, p.jsonPath, p.index);
    LoadDeclaredFields(p.component, p.component->typeInfo().fields, *p.node, ctx, {"type", "enabled"});
  }
  for (const PendingComponent& p : pending) {
    std::vector<std::string> problems;
    p.component->Validate(problems);
    for (auto& m : problems) Report(p.file, p.jsonPath, m);
  }
  if (errors_.size() != errorsBefore) {
    // Any new error discards the scene's contents instead of leaving it partly loaded. The roots
    // have not been activated at this point.
    into.Clear();
    return false;
  }
  // Roots become active in file order, once fields are loaded and checked throughout the scene.
  for (auto& [o, active] : roots) o->SetActive(active);
  return true;
}

}  // namespace engine
