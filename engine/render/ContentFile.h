#pragma once
// Names of content files (sprites, fonts, sounds) are paths relative to their folder under
// assets/. They come from content, but they still only ever name files inside that folder:
// no absolute paths, no "..", no backslashes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;

bool IsPlainContentPath(std::string_view name);

// Reports a name that is not a plain path, or (when the content came from a folder) a file
// that is not there: "no sprite file 'sprites/x.svg'".
void CheckContentFile(const AssetDatabase* db, std::string_view folder, std::string_view kind,
                      const std::string& name, std::vector<std::string>& problems);

// The whole file in one read, or nullopt when it cannot be opened or read. Content is read at
// start-up, a few hundred files of it: a stream copied through `<<` goes byte by byte, which the
// browser build feels.
std::optional<std::string> ReadContentFile(const std::filesystem::path& file);

}  // namespace engine
