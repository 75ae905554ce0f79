/*
 * Checks the names of content files and reads such files whole. IsPlainContentPath judges the text
 * alone, CheckContentFile adds a look on disk for validation messages, and ReadContentFile opens
 * the path it is given without checking its form.
 */
#include "engine/render/ContentFile.h"

#include <cstdio>
#include <memory>

#include "engine/assets/AssetDatabase.h"

namespace engine {

bool IsPlainContentPath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // Running up to and including the size catches a trailing slash: "a/" leaves an empty last part,
  // which is refused just as "a//b" is.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

void CheckContentFile(const AssetDatabase* db, std::string_view folder, std::string_view kind,
                      const std::string& name, std::vector<std::string>& problems) {
  // An empty name counts as no file chosen and is not a problem.
  if (name.empty()) return;
  if (!IsPlainContentPath(name)) {
    problems.push_back(std::string(kind) + " '" + name + "' must be a plain path inside " + std::string(folder) + "/");
    return;
  }
  if (!db || db->root().empty()) return;
  // With the error code, a failed lookup is reported as a missing file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(db->root() / std::string(folder) / name, ec))
    problems.push_back("no " + std::string(kind) + " file '" + std::string(folder) + "/" + name + "'");
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  std::string bytes;
  // The size is a hint for one allocation; the loop reads what is really there.
  if (std::fseek(f.get(), 0, SEEK_END) == 0) {
    long size = std::ftell(f.get());
    if (size > 0) bytes.reserve(size_t(size));
    std::rewind(f.get());
  }
  char chunk[16384];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) bytes.append(chunk, got);
  // fread returns 0 both at the end and on an error. An error discards the partial bytes, while an
  // empty file still gives an empty string, not nullopt.
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

}  // namespace engine
