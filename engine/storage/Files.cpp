#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::optional<size_t> g_writeFault;

// Highest N tried by MoveFileAsideAsCorrupt before giving up.
constexpr int kMaxCorruptCopies = 999;

// Fresh temporary names tried by one write before it gives up (each try collides only with a
// file someone else put there).
constexpr int kMaxTempNameTries = 64;
// The unique part of a temporary name: 16 lowercase hex digits.
constexpr size_t kTempTokenLength = 16;

#ifdef O_NOFOLLOW
constexpr int kNoFollow = O_NOFOLLOW;
#else
constexpr int kNoFollow = 0;  // O_EXCL alone already refuses an existing link
#endif

std::string ErrnoText(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::string RefusedName(std::string_view name) {
  // Quote the length only: the name may hold control characters we do not want on the console.
  return "refused a file name that is not a plain file name (" + std::to_string(name.size()) + " bytes)";
}

FileStamp StampOf(const struct stat& st) {
  FileStamp stamp;
  stamp.device = uint64_t(st.st_dev);
  stamp.inode = uint64_t(st.st_ino);
  stamp.size = int64_t(st.st_size);
  stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + int64_t(st.st_mtim.tv_nsec);
  return stamp;
}

std::optional<FileStamp> StampOfPath(const std::filesystem::path& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return StampOf(st);
}

// write() until everything is out, retrying interrupted and short writes.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Best effort: some file systems (and the browser's) cannot
// open or sync a directory, and the data is already safe in the renamed file.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// In the browser the data folder (/persistent) is an in-memory copy of IndexedDB: a change reaches
// the disk only when the page writes the folder back (kestrowSyncStorage in web/kestrow-pre.js,
// which queues a sync behind one already running). Called after every change that succeeded, so
// a closed tab loses nothing that was saved; elsewhere the change is already on the disk.
void PersistChanges() {
#if defined(__EMSCRIPTEN__)
  EM_ASM({
    if (typeof kestrowSyncStorage === 'function') kestrowSyncStorage();
  });
#endif
}

// A token no other write of this process has used, and unlikely for any other process: a
// counter mixed with a per-run random salt.
std::string FreshTempToken() {
  static const uint64_t salt = [] {
    std::random_device device;
    return (uint64_t(device()) << 32) ^ device();
  }();
  static uint64_t counter = 0;
  uint64_t z = salt + 0x9E3779B97F4A7C15ull * ++counter;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  char text[kTempTokenLength + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(z));
  return text;
}

// Creates a temporary file for `name` that did not exist before: "<name>.<token>.kestrow-tmp",
// opened with O_EXCL and O_NOFOLLOW, so nothing planted in the folder (a link to a file
// elsewhere, say) is ever followed, truncated or reused. The descriptor, or -1 with errno set.
int CreateTempFile(const std::filesystem::path& folder, std::string_view name, std::filesystem::path& temp) {
  for (int attempt = 0; attempt < kMaxTempNameTries; ++attempt) {
    temp = folder / (std::string(name) + "." + FreshTempToken() + std::string(kTempFileSuffix));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | kNoFollow | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Whether `entry` is a temporary file of a write of `name`: one of ours, or the single fixed
// name older builds used. "a.json.bak.<token>.kestrow-tmp" is not one of "a.json"'s.
bool IsTempFileOf(std::string_view entry, std::string_view name) {
  if (!entry.starts_with(name) || !entry.ends_with(kTempFileSuffix)) return false;
  std::string_view middle = entry.substr(name.size(), entry.size() - name.size() - kTempFileSuffix.size());
  if (middle.empty()) return true;
  if (middle.size() != kTempTokenLength + 1 || middle[0] != '.') return false;
  return std::all_of(middle.begin() + 1, middle.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Temporary files of `name` (and of `alsoName`, when given) that a crash left behind, in one pass
// over the folder. unlink removes a planted link itself, never what it points at.
void RemoveLeftoverTemps(const std::filesystem::path& folder, std::string_view name, std::string_view alsoName = {}) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (IsTempFileOf(entry, name) || (!alsoName.empty() && IsTempFileOf(entry, alsoName))) ::unlink(it->path().c_str());
  }
}

// Makes `backup` a second name of the file `name`, in place of whatever `backup` was, provided
// `name` still is the file `expected` describes. False, with `why`, when that cannot be done
// (no hard links here, the file changed): nothing has changed then. The new name is linked under
// a temporary name and renamed into place, so `backup` is at every moment a whole file.
bool LinkAsBackup(const std::filesystem::path& folder, std::string_view name, std::string_view backup,
                  const FileStamp& expected, std::string& why) {
  const std::filesystem::path source = folder / name;
  const std::filesystem::path target = folder / backup;
  if (StampOfPath(source) != expected) {
    why = "the file changed since it was read";
    return false;
  }
  // A write that failed after linking leaves both names on one file: it is the backup already.
  if (std::optional<FileStamp> current = StampOfPath(target);
      current && current->device == expected.device && current->inode == expected.inode)
    return true;
  std::filesystem::path temp;
  for (int attempt = 0;; ++attempt) {
    temp = folder / (std::string(backup) + "." + FreshTempToken() + std::string(kTempFileSuffix));
    if (::link(source.c_str(), temp.c_str()) == 0) break;
    if (errno != EEXIST || attempt + 1 == kMaxTempNameTries) {
      why = ErrnoText("cannot link", source);
      return false;
    }
  }
  // Checked again through the new link: a file put in the old one's place in between is not the
  // file that was read.
  if (StampOfPath(temp) != expected) {
    ::unlink(temp.c_str());
    why = "the file changed since it was read";
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    why = ErrnoText("cannot replace", target);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// The atomic write (see WriteFileAtomic); `alsoClean` names a second file whose leftover
// temporary files go in the same pass.
FileResult WriteAtomic(const std::filesystem::path& folder, std::string_view name, std::string_view content,
                       std::string_view alsoClean, FileStamp* written) {
  if (!IsPlainFileName(name)) return {false, RefusedName(name)};
  const std::filesystem::path target = folder / name;
  std::filesystem::path temp;
  int fd = CreateTempFile(folder, name, temp);
  if (fd < 0) return {false, ErrnoText("cannot create", temp)};

  // From here on, any failure closes and removes the temporary file; the target is never touched.
  auto abandon = [&](std::string why) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return FileResult{false, std::move(why)};
  };

  size_t toWrite = content.size();
  if (g_writeFault) toWrite = std::min(toWrite, *g_writeFault);
  if (!WriteAll(fd, content.data(), toWrite)) return abandon(ErrnoText("cannot write", temp));
  if (g_writeFault)
    return abandon("simulated write fault after " + std::to_string(toWrite) + " bytes of " + temp.string());

  // Without the fsync a crash soon after the rename can leave the new name pointing at an empty
  // or partial file on journalling file systems that order metadata before data.
  if (::fsync(fd) != 0) return abandon(ErrnoText("cannot flush", temp));
  struct stat st;
  if (::fstat(fd, &st) != 0) return abandon(ErrnoText("cannot inspect", temp));
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon(ErrnoText("cannot close", temp));
  // rename replaces whatever entry has the target's name, a link included, and never follows it.
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon(ErrnoText("cannot replace", target));
  RemoveLeftoverTemps(folder, name, alsoClean);
  SyncFolder(folder);
  PersistChanges();
  if (written) *written = StampOf(st);
  return {true, {}};
}

// rename() would silently replace `to`; a moved-aside file must never destroy another one.
FileResult RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) return {false, "no file " + from.string()};
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return {false, "already exists: " + to.string()};
  if (::rename(from.c_str(), to.c_str()) != 0) return {false, ErrnoText("cannot rename", from)};
  PersistChanges();
  return {true, {}};
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileNameBytes) return false;
  if (name == "." || name == "..") return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool FileExists(const std::filesystem::path& folder, std::string_view name) {
  if (!IsPlainFileName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / name, ec);
}

std::optional<FileStamp> StampOfFile(const std::filesystem::path& folder, std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  return StampOfPath(folder / name);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& folder, std::string_view name,
                                         std::string* error, FileStamp* stamp) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!IsPlainFileName(name)) return fail(RefusedName(name));
  const std::filesystem::path path = folder / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail("no file " + path.string());
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(ErrnoText("cannot open", path));
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("no file " + path.string());
  }
  // Sized from the stat (and a byte more, so the read that finds the end needs no growth), read
  // until the end whatever the stat said.
  std::string content(size_t(st.st_size) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == content.size()) content.resize(content.size() * 2);
    const ssize_t n = ::read(fd, content.data() + have, content.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string why = ErrnoText("cannot read", path);
      ::close(fd);
      return fail(why);
    }
    if (n == 0) break;
    have += size_t(n);
  }
  ::close(fd);
  content.resize(have);
  if (stamp) *stamp = StampOf(st);
  return content;
}

FileResult WriteFileAtomic(const std::filesystem::path& folder, std::string_view name, std::string_view content,
                           FileStamp* written) {
  return WriteAtomic(folder, name, content, {}, written);
}

FileResult WriteFileAtomicKeepingBackup(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view content, std::string_view backupName,
                                        const CheckedFile& previous, std::string* backupProblem,
                                        FileStamp* written) {
  if (!IsPlainFileName(name)) return {false, RefusedName(name)};
  if (!IsPlainFileName(backupName)) return {false, RefusedName(backupName)};
  std::string why;
  if (LinkAsBackup(folder, name, backupName, previous.stamp, why))
    return WriteAtomic(folder, name, content, backupName, written);
  if (FileResult copied = WriteAtomic(folder, backupName, previous.text, {}, nullptr); !copied && backupProblem)
    *backupProblem = copied.error;
  return WriteAtomic(folder, name, content, {}, written);
}

FileResult RemoveFile(const std::filesystem::path& folder, std::string_view name) {
  if (!IsPlainFileName(name)) return {false, RefusedName(name)};
  const std::filesystem::path path = folder / name;
  std::error_code ec;
  auto status = std::filesystem::symlink_status(path, ec);
  if (!std::filesystem::exists(status)) return {true, {}};
  if (std::filesystem::is_directory(status)) return {false, "not a file: " + path.string()};
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return {false, ErrnoText("cannot delete", path)};
  PersistChanges();
  return {true, {}};
}

std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view suffix) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (!IsPlainFileName(name) || name.ends_with(kTempFileSuffix) || !name.ends_with(suffix)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

FileResult MoveFileAside(const std::filesystem::path& folder, std::string_view name, std::string_view newName) {
  if (!IsPlainFileName(name)) return {false, RefusedName(name)};
  if (!IsPlainFileName(newName)) return {false, RefusedName(newName)};
  return RenameIfFree(folder / name, folder / newName);
}

std::optional<std::string> MoveFileAsideAsCorrupt(const std::filesystem::path& folder, std::string_view name,
                                                  std::string* error) {
  std::string why = "no free \".corrupt-N\" name";
  if (!IsPlainFileName(name)) {
    why = RefusedName(name);
  } else {
    // The derived name is ours, not the caller's: it may run past kMaxFileNameBytes (a 200-byte
    // save name plus ".corrupt-12"), which the file system still takes.
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
      std::string newName = std::string(name) + ".corrupt-" + std::to_string(n);
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(folder / newName, ec))) continue;
      FileResult moved = RenameIfFree(folder / name, folder / newName);
      if (moved) return newName;
      why = moved.error;
      break;
    }
  }
  if (error) *error = why;
  return std::nullopt;
}

void SetWriteFaultForTests(size_t failAfterBytes) { g_writeFault = failAfterBytes; }
void ClearWriteFaultForTests() { g_writeFault.reset(); }

}  // namespace engine
