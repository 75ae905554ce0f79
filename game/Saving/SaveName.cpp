#include "game/Saving/SaveName.h"

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/Saving/SaveFile.h"

namespace Kestrow::Saving {

namespace {

bool IsAsciiNameCharacter(char c) {
  bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  bool digit = c >= '0' && c <= '9';
  return letter || digit || c == '-' || c == '_' || c == ' ';
}

// Latin-1's letters (not its signs × and ÷), Latin Extended-A and -B, Greek and Cyrillic:
// U+00C0..U+024F and U+0370..U+04FF. Between them lie phonetic letters and combining marks,
// which no one types into a save name.
bool IsAcceptedLetter(unsigned codePoint) {
  if (codePoint >= 0xC0 && codePoint <= 0x24F) return codePoint != 0xD7 && codePoint != 0xF7;
  return codePoint >= 0x370 && codePoint <= 0x4FF;
}

}  // namespace

bool IsValidSaveName(std::string_view name) {
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++characters) {
    if (characters == kMaxSaveNameLength) return false;
    const auto lead = static_cast<unsigned char>(name[i]);
    if (lead < 0x80) {
      if (!IsAsciiNameCharacter(name[i])) return false;
      ++i;
      continue;
    }
    // Every accepted letter is a two-byte sequence: 110xxxxx 10xxxxxx. Longer sequences, stray
    // continuation bytes and overlong forms (0xC0 0xAF would be '/') all fail here.
    if (i + 1 >= name.size() || (lead & 0xE0) != 0xC0) return false;
    const auto trail = static_cast<unsigned char>(name[i + 1]);
    if ((trail & 0xC0) != 0x80) return false;
    if (!IsAcceptedLetter((unsigned(lead & 0x1F) << 6) | (trail & 0x3F))) return false;
    i += 2;
  }
  return true;
}

bool CheckSaveName(std::string_view name, std::string_view operation) {
  if (IsValidSaveName(name)) return true;
  engine::LogError(operation, ": refused the save name ", ForConsole(engine::Json(std::string(name))),
                   " (letters, digits, '-', '_' and spaces only, at most ", kMaxSaveNameLength, ")");
  return false;
}

}  // namespace Kestrow::Saving
