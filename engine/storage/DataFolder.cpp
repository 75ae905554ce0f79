#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path g_override;

// getenv, with an empty value read as unset.
const char* EnvValue(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::filesystem::path PlatformDefault() {
#if defined(__EMSCRIPTEN__)
  return "/persistent";
#else
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = EnvValue("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "kestrow";
  if (const char* home = EnvValue("HOME")) return std::filesystem::path(home) / ".local" / "share" / "kestrow";
  // No home at all (a bare service account): keep the data next to where we were started
  // rather than somewhere that is wiped on reboot.
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  LogWarning("Neither XDG_DATA_HOME nor HOME is set; keeping game data in ", (here / "kestrow-data").string());
  return here / "kestrow-data";
#endif
}

std::filesystem::path ResolveDataFolder() {
  if (!g_override.empty()) return g_override;
  if (const char* env = EnvValue("KESTROW_DATA_DIR")) return env;
  return PlatformDefault();
}

}  // namespace

void SetDataFolderOverride(const std::filesystem::path& folder) { g_override = folder; }
void ClearDataFolderOverride() { g_override.clear(); }

std::filesystem::path DataFolder() {
  std::filesystem::path folder = ResolveDataFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) LogError("Could not create the data folder ", folder.string(), ": ", ec.message());
  return folder;
}

}  // namespace engine
