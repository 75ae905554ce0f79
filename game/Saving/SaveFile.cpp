#include "game/Saving/SaveFile.h"

#include <system_error>

#include "engine/core/JsonRead.h"
#include "engine/core/JsonWrite.h"
#include "engine/core/Log.h"

namespace Kestrow::Saving {

namespace fs = std::filesystem;
using engine::Json;

namespace {

// Room for a late game's text (about 40 KB) at once, so the text does not grow step by step.
constexpr size_t kSaveTextReserve = 64 * 1024;

bool Exists(const fs::path& folder, const std::string& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(folder / file, ec));
}

// The parsed file, or nullopt with `problem` set when it is there but cannot be used. `bytes`
// and `stamp`, when given, receive what was read.
std::optional<Json> ReadOne(const fs::path& folder, const std::string& file, const SaveFormat& format,
                            std::string& problem, std::string* bytes = nullptr, engine::FileStamp* stamp = nullptr) {
  std::optional<std::string> text = engine::ReadWholeFile(folder, file, &problem, stamp);
  if (!text) return std::nullopt;
  std::optional<Json> parsed = format.parse(*text, &problem);
  if (parsed && bytes) *bytes = std::move(*text);
  return parsed;
}

// Moves an unusable file out of the way of later saves without losing it. False when it stays.
bool KeepAside(const fs::path& folder, const std::string& file, const std::string& problem) {
  const std::string where = (folder / file).string();
  std::string moveError;
  if (std::optional<std::string> keptAs = engine::MoveFileAsideAsCorrupt(folder, file, &moveError)) {
    engine::LogFileWarning("Save file ", where, " could not be read (", problem, "); kept it as ", *keptAs);
    return true;
  }
  engine::LogError("Save file ", where, " could not be read (", problem, ") nor moved aside (", moveError, ")");
  return false;
}

}  // namespace

const SaveFormat kJsonSaveFormat = {".json", ParseSaveText, SaveText};

std::string SaveFileName(std::string_view saveName, const SaveFormat& format) {
  return std::string(saveName) + format.extension;
}
std::string BackupFileName(std::string_view saveName, const SaveFormat& format) {
  return SaveFileName(saveName, format) + ".bak";
}

std::optional<Json> ParseSaveText(std::string_view text, std::string* problem) {
  std::optional<Json> parsed = engine::ReadJsonText(text, kMaxSaveDepth, problem);
  if (parsed && !parsed->is_object()) {
    if (problem) *problem = "not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

std::string SaveText(const Json& state) {
  // Replace, not throw: a component that captured a byte string that is not UTF-8 must not cost
  // the player the whole save.
  std::string text;
  text.reserve(kSaveTextReserve);
  engine::AppendJsonText(text, state, 2);
  text += '\n';
  return text;
}

std::string ForConsole(const Json& value) { return value.dump(-1, ' ', true, Json::error_handler_t::replace); }

SaveRead ReadSaveFile(const fs::path& folder, std::string_view saveName, const SaveFormat& format) {
  SaveRead read;
  const std::string file = SaveFileName(saveName, format);
  const std::string backup = BackupFileName(saveName, format);
  std::string problem;

  const bool fileThere = Exists(folder, file);
  if (fileThere) {
    if (std::optional<Json> state = ReadOne(folder, file, format, problem, &read.bytes, &read.stamp)) {
      read.state = std::move(*state);
      read.from = SaveRead::From::File;
      return read;
    }
    KeepAside(folder, file, problem);
  }

  if (Exists(folder, backup)) {
    if (std::optional<Json> state = ReadOne(folder, backup, format, problem)) {
      engine::LogFileWarning("Save file ", (folder / file).string(), fileThere ? " was unusable" : " is missing",
                             "; continuing from its backup ", backup);
      read.state = std::move(*state);
      read.from = SaveRead::From::Backup;
      return read;
    }
    KeepAside(folder, backup, problem);
  }

  if (fileThere) engine::LogFileWarning("Save ", (folder / file).string(), " has no usable backup; starting afresh");
  return read;
}

engine::FileResult WriteSaveFile(const fs::path& folder, std::string_view saveName, const Json& state,
                                 const SaveFormat& format) {
  return WriteSaveBytes(folder, saveName, format.encode(state), nullptr, format);
}

engine::FileResult WriteSaveBytes(const fs::path& folder, std::string_view saveName, std::string_view bytes,
                                  const SaveRead* previous, const SaveFormat& format, engine::FileStamp* written) {
  const std::string file = SaveFileName(saveName, format);
  const std::string backup = BackupFileName(saveName, format);

  const std::optional<engine::FileStamp> now = engine::StampOfFile(folder, file);
  engine::CheckedFile checked;
  bool keepBackup = false;
  std::string reread;
  if (previous && previous->from == SaveRead::From::File && now == previous->stamp) {
    checked = {previous->stamp, previous->bytes};
    keepBackup = true;
  } else if (now || Exists(folder, file)) {
    std::string problem;
    std::optional<std::string> text = engine::ReadWholeFile(folder, file, &problem, &checked.stamp);
    if (text && format.parse(*text, &problem)) {
      reread = std::move(*text);
      checked.text = reread;
      keepBackup = true;
    } else if (!KeepAside(folder, file, problem)) {
      return {false, "the unreadable file " + (folder / file).string() + " is in the way and was left alone"};
    }
  }
  if (!keepBackup) return engine::WriteFileAtomic(folder, file, bytes, written);
  // The backup is only ever a readable save: a damaged file is never kept over the last good copy.
  std::string backupProblem;
  engine::FileResult result =
      engine::WriteFileAtomicKeepingBackup(folder, file, bytes, backup, checked, &backupProblem, written);
  if (!backupProblem.empty())
    engine::LogFileWarning("Could not keep the previous save as ", backup, ": ", backupProblem);
  return result;
}

}  // namespace Kestrow::Saving
