#pragma once
// UTF-8 helpers for text drawing: the game's texts are UTF-8 (Turkish ş ğ ı İ included).
#include <string_view>
#include <vector>

namespace engine {

// Code points of a UTF-8 string; a malformed byte comes out as U+FFFD and decoding goes on
// with the next byte.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace engine
