#include "engine/storage/KeyValueStore.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A store holds a flat object of strings and integers; anything nested deeper is not ours.
constexpr int kMaxDepth = 16;

bool FitsInt(const Json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  return false;
}

// The JSON writer throws on text that is not UTF-8; finding that out at Set time keeps the bad
// text out of memory instead of failing every later save.
bool IsValidUtf8(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

}  // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& folder, std::string_view fileName) {
  Open(folder, fileName);
}

void KeyValueStore::Open(const std::filesystem::path& folder, std::string_view fileName) {
  if (!IsPlainFileName(fileName) || fileName.ends_with(".json"))
    throw std::invalid_argument("key-value store file name must be a plain name not ending in .json");
  folder_ = folder;
  fileName_ = std::string(fileName);
  bound_ = true;
  saveBlocked_ = false;
  entries_ = Json::object();

  const std::string where = (folder_ / fileName_).string();
  if (!FileExists(folder_, fileName_)) {
    // Something by that name that is not a readable file (a folder, say) is as unusable as garbage.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder_ / fileName_, ec))) return;
  }

  std::string problem;
  Json parsed;
  if (std::optional<std::string> text = ReadWholeFile(folder_, fileName_, &problem)) {
    if (std::optional<Json> read = ReadJsonText(*text, kMaxDepth, &problem)) parsed = std::move(*read);
    if (problem.empty() && !parsed.is_object()) problem = "not a JSON object";
  }
  if (!problem.empty()) {
    std::string moveError;
    if (std::optional<std::string> keptAs = MoveFileAsideAsCorrupt(folder_, fileName_, &moveError)) {
      LogFileWarning("Key-value store ", where, " could not be read (", problem, "); kept it as ", *keptAs,
                     " and started with empty settings");
    } else {
      saveBlocked_ = true;
      LogError("Key-value store ", where, " could not be read (", problem, ") nor moved aside (", moveError,
               "); using empty settings without saving them");
    }
    return;
  }

  // The reader has already made the keys unique: appending keeps this linear in the file's size
  // (entries_[key] would search the ordered object once per entry).
  Json::object_t::Container& entries = entries_.get_ref<Json::object_t&>();
  size_t dropped = 0;
  std::string firstDropped;
  for (auto& [key, value] : parsed.get_ref<Json::object_t&>()) {
    if (value.is_string() || FitsInt(value)) {
      entries.emplace_back(key, std::move(value));
    } else if (dropped++ == 0) {
      firstDropped = Json(key).dump(-1, ' ', true, Json::error_handler_t::replace);
    }
  }
  // One line, however many: the file may hold any number of them.
  if (dropped > 0)
    LogFileWarning("Key-value store ", where, ": dropped ", dropped, " entries that are neither a string nor an ",
                   "integer (the first is ", firstDropped, ")");
}

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.contains(std::string(key)); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = entries_.find(std::string(key));
  if (it == entries_.end()) return std::string(fallback);
  if (!it->is_string()) {
    LogWarning("Key-value entry \"", key, "\" is not a string; using the default");
    return std::string(fallback);
  }
  return it->get<std::string>();
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  auto it = entries_.find(std::string(key));
  if (it == entries_.end()) return fallback;
  if (!FitsInt(*it)) {
    LogWarning("Key-value entry \"", key, "\" is not an integer; using the default");
    return fallback;
  }
  return it->get<int>();
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
    LogWarning("Key-value store: refused a key or value that is not valid UTF-8");
    return false;
  }
  entries_[std::string(key)] = std::string(value);
  return Save();
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  if (!IsValidUtf8(key)) {
    LogWarning("Key-value store: refused a key that is not valid UTF-8");
    return false;
  }
  entries_[std::string(key)] = value;
  return Save();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  if (entries_.erase(std::string(key)) == 0) return true;
  return Save();
}

bool KeyValueStore::DeleteAll() {
  entries_ = Json::object();
  return Save();
}

bool KeyValueStore::Save() {
  const std::string where = (folder_ / fileName_).string();
  if (!bound_) {
    LogError("Key-value store saved before it was opened");
    return false;
  }
  if (saveBlocked_) {
    LogError("Key-value store ", where, " not saved: the unreadable file there could not be moved aside");
    return false;
  }
  FileResult written = WriteFileAtomic(folder_, fileName_, entries_.dump(2) + "\n");
  if (!written) LogError("Could not save the key-value store: ", written.error);
  return written.ok;
}

KeyValueStore& KeyValueStore::Instance() {
  static KeyValueStore store;
  return store;
}

KeyValueStore& DefaultKeyValueStore() {
  KeyValueStore& store = KeyValueStore::Instance();
  if (!store.bound_) store.Open(DataFolder());
  return store;
}

// Binds without going through DefaultKeyValueStore(), which would first open the real data folder.
void BindDefaultKeyValueStore(const std::filesystem::path& folder) { KeyValueStore::Instance().Open(folder); }

}  // namespace engine
