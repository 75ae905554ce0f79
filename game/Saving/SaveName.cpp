#include "game/Saving/SaveName.h"

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/Saving/SaveFile.h"

namespace Kestrow::Saving {

bool IsValidSaveName(std::string_view name) {
  if (name.size() > kMaxSaveNameLength) return false;
  for (char c : name) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '-' && c != '_' && c != ' ') return false;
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
