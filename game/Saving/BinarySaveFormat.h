#pragma once
// The binary save's bytes: "KSAV", one format-version byte, then the state in CBOR, the same
// top-level object the JSON save holds (id -> {qualified class -> value}, "lastSceneBuildIndex").
//
// The format is closed: a file can only ever become a plain JSON value (null, bool, number,
// string, object, array), never an object of a type the file names. Reading goes through our own
// SAX handler, which refuses byte strings, CBOR tags, numbers that are not finite and nesting
// deeper than kMaxSaveDepth (the CBOR reader recurses once per level). Anything else, a wrong
// magic or version included, is a damaged file.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "game/Saving/SaveFile.h"

namespace Kestrow::Saving {

inline constexpr std::string_view kBinarySaveMagic = "KSAV";
inline constexpr unsigned char kBinarySaveVersion = 1;

// The state, or nullopt with `problem` saying why the bytes are not a binary save.
std::optional<engine::Json> ParseBinarySave(std::string_view bytes, std::string* problem = nullptr);
// Magic, version and CBOR of `state`; a state that is not storable (IsStorableState) must not
// get here.
std::string BinarySaveBytes(const engine::Json& state);

// Whether `value` is something the binary save can hold and read back as it was: no byte
// strings, no non-finite numbers, not nested deeper than `depthLeft` levels.
bool IsStorableState(const engine::Json& value, int depthLeft = kMaxSaveDepth);

// "<name>.sav", "<name>.sav.bak", "<name>.sav.corrupt-N".
extern const SaveFormat kBinarySaveFormat;

}  // namespace Kestrow::Saving
