#include "game/Saving/SaveName.h"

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

}  // namespace Kestrow::Saving
