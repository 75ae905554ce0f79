#pragma once
// Save names. A save lives in "<name>.json" in the data folder, and the name comes from the
// key-value store, which anything with access to the device can edit: it must never be able to
// name a file outside that folder. So only a deliberately small alphabet is accepted: letters,
// digits, '-', '_' and the space, at most 64 characters. Letters are the ASCII ones and those of
// the Latin, Greek and Cyrillic alphabets beyond ASCII (so a Turkish player's "kayıt-ş" is a
// name), written as well-formed UTF-8; none of them is or hides a path separator, a dot or a
// control character, and each of those beyond ASCII takes two bytes, so a name stays far below
// the file system's name limit. The empty name is the default save (the file ".json").
#include <cstddef>
#include <string_view>

namespace Kestrow::Saving {

inline constexpr size_t kMaxSaveNameLength = 64;  // characters, not bytes

bool IsValidSaveName(std::string_view name);

// IsValidSaveName, with a console line naming `operation` when the name is refused. A refused
// name may hold anything, control characters included; it is printed quoted as JSON.
bool CheckSaveName(std::string_view name, std::string_view operation);

}  // namespace Kestrow::Saving
