#pragma once
// A private data folder for a whole fuzz run, removed when the fuzzer exits. In memory when the
// machine has /dev/shm: every save flushes its file to the device, which on a disk would make
// the flushes, not the loader, what the run spends its time on.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fuzz {

[[noreturn]] inline void Fail(const char* fuzzer, const char* what) {
  std::fprintf(stderr, "%s: %s\n", fuzzer, what);
  std::abort();
}

inline const std::filesystem::path& Folder() {
  struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
      std::error_code ec;
      namespace fs = std::filesystem;
      fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
      std::string pattern = (base / "kestrow-fuzz-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) Fail("fuzzer", "cannot create a data folder");
      path = pattern;
    }
    ~DataFolder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const DataFolder folder;
  return folder.path;
}

// A file of the folder, whole.
inline std::string Read(const std::string& name) {
  std::ifstream in(Folder() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empties the folder and puts `content` in it as `name`.
inline void StartWith(const std::string& name, const std::string& content) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove_all(entry.path(), ec);
  std::ofstream(Folder() / name, std::ios::binary) << content;
}

}  // namespace fuzz
