#pragma once
// The save file on disk: "<name>.json" in the data folder, with the previous version kept beside
// it as "<name>.json.bak".
//
// Writing never leaves a half-written save: the text goes through the storage layer's atomic
// write (temporary file, flush, rename), and before that the file being replaced becomes the
// backup: a second link to it where the platform has hard links, else a copy written the same
// way. A crash at any moment leaves a complete old or new save, and a complete backup. Only a file
// that was read and parsed becomes the backup.
//
// Reading never loses progress to a damaged file: a file that is not JSON, whose top level is not
// an object or that nests absurdly deep is moved aside as "<file>.corrupt-N" (kept for a human,
// never deleted) and the backup is read instead; when that is unusable too, the game goes on from
// a fresh state. A file that could not be moved aside is never written over.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/storage/Files.h"

namespace Kestrow::Saving {

// Deeper than anything this game writes (an entity, a component, a record in it) by far; a file
// nested deeper is not one of ours, and refusing it keeps the recursive JSON writer off a stack
// overflow.
inline constexpr int kMaxSaveDepth = 64;

// How a save is kept on disk: the file's extension, and how its bytes become a state and back.
// The JSON save and the binary one (BinarySaveFormat.h) share everything else here: the backup,
// the move-aside of damaged files, the atomic write.
struct SaveFormat {
  const char* extension;  // ".json", ".sav"
  // The state, or nullopt with `problem` set when the bytes are not a save of this format.
  std::optional<engine::Json> (*parse)(std::string_view bytes, std::string* problem);
  std::string (*encode)(const engine::Json& state);
};

// The JSON save: ParseSaveText and SaveText below.
extern const SaveFormat kJsonSaveFormat;

std::string SaveFileName(std::string_view saveName, const SaveFormat& format = kJsonSaveFormat);    // "<name>.json"
std::string BackupFileName(std::string_view saveName, const SaveFormat& format = kJsonSaveFormat);  // "<name>.json.bak"

// Parses save-file text: numbers with a fraction or exponent as doubles, whole numbers as
// integers. nullopt, with `problem` saying why, when the text is not JSON (numbers too large
// for a double included), its top level is not an object, or it nests deeper than kMaxSaveDepth.
// Linear in the length of the text, however many members an object has (engine/core/JsonRead.h).
std::optional<engine::Json> ParseSaveText(std::string_view text, std::string* problem = nullptr);

// The text a state is written as: indented by two spaces, members in insertion order, a final
// newline. Doubles are written so that they read back to the same bits.
std::string SaveText(const engine::Json& state);

// A value as one line for the console: control characters escaped, bytes that are not UTF-8
// replaced, so nothing read from a file can garble the log or throw.
std::string ForConsole(const engine::Json& value);

struct SaveRead {
  engine::Json state = engine::Json::object();
  enum class From { Nothing, File, Backup } from = From::Nothing;
  // When read from the file: its bytes and stamp, so that the write after it can keep that file
  // as the backup without reading and checking it again.
  std::string bytes;
  engine::FileStamp stamp;
};

// Reads the save of `saveName` (see the top of this file). Never fails: the worst case is an
// empty state, with the reason on the console.
SaveRead ReadSaveFile(const std::filesystem::path& folder, std::string_view saveName,
                      const SaveFormat& format = kJsonSaveFormat);

// Writes `state` as the save of `saveName`, keeping the file it replaces as the backup.
engine::FileResult WriteSaveFile(const std::filesystem::path& folder, std::string_view saveName,
                                 const engine::Json& state, const SaveFormat& format = kJsonSaveFormat);

// The same for a state already encoded. `previous` is what ReadSaveFile gave (or a save that
// remembers the file it last wrote says the same): while the file is still the one it was read
// from, the file is known to be readable and is kept as the backup without a second read.
// Otherwise the file in the way is read and checked here, as WriteSaveFile does.
engine::FileResult WriteSaveBytes(const std::filesystem::path& folder, std::string_view saveName,
                                  std::string_view bytes, const SaveRead* previous,
                                  const SaveFormat& format = kJsonSaveFormat, engine::FileStamp* written = nullptr);

}  // namespace Kestrow::Saving
