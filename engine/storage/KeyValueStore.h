#pragma once
// The persistent key-value store: the player's display choices and the name of the current save,
// strings and 32-bit integers under string keys.
//
// It lives in one small file in the data folder, "settings.kv", holding a JSON object. The name
// must not end in ".json": every ".json" file in that folder is a save.
//
// Every change is written to disk at once, through the atomic write. Changes are rare (pressing
// apply in the settings, switching the save slot), and writing at once means a crash or a killed
// browser tab never loses one; there is no dirty state to forget to flush. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class KeyValueStore {
 public:
  static constexpr std::string_view kDefaultFileName = "settings.kv";

  // Opens `fileName` inside `folder` (see Open).
  explicit KeyValueStore(const std::filesystem::path& folder, std::string_view fileName = kDefaultFileName);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Binds this store to `fileName` inside `folder` and reads it, replacing what was held. A
  // missing file is an empty store. A file that cannot be read or is not a JSON object is moved
  // aside as "<fileName>.corrupt-N" (kept for a human, never deleted), a warning is logged and the
  // store starts empty; the next change writes a fresh file. Entries that are neither a string
  // nor a 32-bit integer are dropped with a warning, the rest kept.
  // Throws std::invalid_argument when `fileName` is not a plain file name or ends in ".json".
  void Open(const std::filesystem::path& folder, std::string_view fileName = kDefaultFileName);

  bool HasKey(std::string_view key) const;
  // The stored value; `fallback` when the key is missing, or (with a warning) when it holds the
  // other type.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;

  // Each change saves at once and returns whether that worked; a failed save is logged and the
  // change stays in memory, so the game goes on and the next successful save carries it.
  // Keys and string values must be valid UTF-8 (the file is JSON); anything else is refused with
  // a warning and changes nothing.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  bool Save();

  const std::filesystem::path& folder() const { return folder_; }
  const std::string& fileName() const { return fileName_; }

 private:
  friend KeyValueStore& DefaultKeyValueStore();
  friend void BindDefaultKeyValueStore(const std::filesystem::path& folder);
  KeyValueStore() = default;  // unbound until Open: the game's store binds on first use
  static KeyValueStore& Instance();

  nlohmann::ordered_json entries_ = nlohmann::ordered_json::object();
  std::filesystem::path folder_;
  std::string fileName_;
  bool bound_ = false;
  // Set when a corrupt file could not be moved aside: saving would overwrite the only copy.
  bool saveBlocked_ = false;
};

// The game's store, bound to DataFolder() the first time it is used.
KeyValueStore& DefaultKeyValueStore();
// Re-binds the game's store to `folder` in place (tests, tools); references stay valid.
void BindDefaultKeyValueStore(const std::filesystem::path& folder);

}  // namespace engine
