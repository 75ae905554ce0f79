#pragma once
// Reading JSON text that comes from outside (saves, settings) into the ordered document model.
//
// The library's own reader inserts every object member through the ordered object's linear key
// search, so an object of n members costs n * n / 2 comparisons: a file of a million members
// would hang start-up for minutes. This reader goes through the library's event (SAX) interface
// instead and appends members directly, looking a key up in a hash index once an object has
// more than a handful, so reading is linear in the size of the text. The result is the same
// document the library's reader builds: members in file order, a repeated key keeps its first
// place and takes its last value, numbers with a fraction or exponent as doubles, whole numbers
// as integers.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

// The document, or nullopt with `problem` (when given) saying why: "not valid JSON" (numbers
// beyond a double and text that is not UTF-8 included) or "nested too deep" (more than
// `maxDepth` arrays and objects inside one another; the outermost counts as 1).
std::optional<Json> ReadJsonText(std::string_view text, int maxDepth, std::string* problem = nullptr);

// Position of every member of one JSON object by key, built in one pass, for callers that look up
// or replace many members of a large object (the ordered object's own find is a linear search).
// Valid while the object is not changed other than through Set. The index holds positions only,
// never copies of the keys.
class JsonMemberIndex {
 public:
  // `object` must be a JSON object and outlive the index.
  explicit JsonMemberIndex(Json& object);

  // The member's value, or nullptr.
  Json* Find(std::string_view key);
  // Replaces the member's value in place, or appends a new member at the end.
  void Set(std::string_view key, Json value);
  // Room for `more` members to be appended without the object growing step by step.
  void Reserve(size_t more);

 private:
  // The slot that holds `key`'s position, or the empty slot where it would go.
  size_t SlotOf(std::string_view key) const;
  void Rehash(size_t slotCount);

  Json::object_t::Container& members_;
  std::vector<uint32_t> slots_;  // member position + 1; 0 is an empty slot. Never more than half full.
};

// The same, read only: every member's value by key, viewing into `object`, which must be a JSON
// object and stay unchanged while the map is used.
std::unordered_map<std::string_view, const Json*> IndexMembers(const Json& object);

}  // namespace engine
