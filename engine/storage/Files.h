#pragma once
// Whole-file operations inside one folder, normally DataFolder(). Files are opened, read or
// written and closed within one call.
//
// Names come from outside (a save name typed or stored by the player), so every function takes a
// plain file name, never a path: anything IsPlainFileName refuses fails without touching the disk.
// That keeps every read, write and delete inside the folder it was given.
//
// Writes are atomic: the content goes to a temporary file in the same folder, is flushed to the
// device and renamed over the target, so a crash or power cut at any moment leaves either the
// complete old file or the complete new one. The temporary file always has a fresh name and is
// created exclusively, never through a link; the rename replaces a link at the target's name
// with the new file. Main thread only.
//
// In the browser build every write, delete and rename that succeeds also asks the page to copy the
// data folder back to IndexedDB (asynchronously), so what was saved survives a closed tab.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Longest accepted name, in bytes. Common file systems allow 255; the margin leaves room for the
// temporary and move-aside names we derive from it.
inline constexpr size_t kMaxFileNameBytes = 200;

// Suffix of the temporary files an atomic write goes through ("<name>.<16 hex digits>" before
// it). A crash can leave one behind; it is never listed, and the next successful write of the
// same name removes it.
inline constexpr std::string_view kTempFileSuffix = ".kestrow-tmp";

// Non-empty, at most kMaxFileNameBytes, not "." or "..", and free of '/', '\\', NUL and other
// control characters. UTF-8 letters are fine ("kayıt-ş.json").
bool IsPlainFileName(std::string_view name);

// Which file a name stands for and when its content last changed. Atomic writes always make a
// new file, so a name whose stamp is unchanged still holds what was read or written under it.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

struct FileResult {
  bool ok = false;
  std::string error;  // what went wrong, for the console; empty on success
  explicit operator bool() const { return ok; }
};

// The stamp of the regular file `name` itself (a link is not followed); nullopt when there is none.
std::optional<FileStamp> StampOfFile(const std::filesystem::path& folder, std::string_view name);

// True when `name` is a regular file in `folder`.
bool FileExists(const std::filesystem::path& folder, std::string_view name);

// The whole file, or nullopt when it is missing, not a regular file or cannot be read (`error`,
// when given, then says which). `stamp`, when given, receives the stamp of the file read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& folder, std::string_view name,
                                         std::string* error = nullptr, FileStamp* stamp = nullptr);

// Creates or replaces `name` with `content`, atomically (see above). On failure the old file is
// untouched and the temporary file is removed. The folder must exist. `written`, when given,
// receives the stamp of the new file.
FileResult WriteFileAtomic(const std::filesystem::path& folder, std::string_view name, std::string_view content,
                           FileStamp* written = nullptr);

// The file a write replaces, as the caller read and checked it.
struct CheckedFile {
  FileStamp stamp;        // of the file `text` was read from
  std::string_view text;  // its whole content
};

// WriteFileAtomic, keeping the file it replaces as `backupName` first (in place of any backup
// there). Where the platform allows it and `name` still is the file `previous` describes, the
// backup is a second link to that file: no copy and no flush of its own, and the one folder sync
// of the write makes both renames durable. Elsewhere (no hard links, as in the browser, or the
// file changed since it was read) `previous.text` is written to `backupName` atomically.
// At every moment `name` is a complete old or new file and `backupName` a complete backup. A
// backup that could not be kept does not stop the write; `backupProblem` then says why.
FileResult WriteFileAtomicKeepingBackup(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view content, std::string_view backupName,
                                        const CheckedFile& previous, std::string* backupProblem = nullptr,
                                        FileStamp* written = nullptr);

// Deletes the file. A file that is already gone counts as success; a directory is refused.
FileResult RemoveFile(const std::filesystem::path& folder, std::string_view name);

// Names of the regular files directly in `folder` that end in `suffix` (all when empty), sorted
// byte-wise so every platform lists them in the same order. Leftover temporary files and names
// IsPlainFileName would refuse are skipped, so every listed name can be passed back in.
// A missing folder lists nothing.
std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view suffix = {});

// Renames `name` to `newName` in the same folder. Refuses to replace an existing `newName`.
FileResult MoveFileAside(const std::filesystem::path& folder, std::string_view name, std::string_view newName);

// Moves a file that could not be used out of the way without losing it: renames `name` to the
// first free "<name>.corrupt-N" (N from 1) and returns that name. The new name no longer ends in
// the old suffix, so a bad save stops being listed as a save but stays there for a human.
std::optional<std::string> MoveFileAsideAsCorrupt(const std::filesystem::path& folder, std::string_view name,
                                                  std::string* error = nullptr);

// Test seam: while set, every atomic write stops after `failAfterBytes` bytes of content and fails
// as if the disk had filled up (0 fails before the first byte; the content's length fails after
// the last byte but before the rename).
void SetWriteFaultForTests(size_t failAfterBytes);
void ClearWriteFaultForTests();

}  // namespace engine
