#pragma once
// Where the game keeps what must survive a restart: saves and the key-value store.
// Resolution order, first match wins:
//   1. the override the app sets from its --data-dir flag,
//   2. the KESTROW_DATA_DIR environment variable (handy for running several copies side by side),
//   3. the platform default: $XDG_DATA_HOME/kestrow or $HOME/.local/share/kestrow on the desktop,
//      /persistent in the browser (the IndexedDB-backed mount).
// Empty values count as unset. Main thread only.
#include <filesystem>

namespace engine {

// An empty path clears the override.
void SetDataFolderOverride(const std::filesystem::path& folder);
void ClearDataFolderOverride();

// The resolved folder, created if it is missing. When it cannot be created an error is logged
// and the path is still returned: the file operations on it then fail and say why.
std::filesystem::path DataFolder();

}  // namespace engine
