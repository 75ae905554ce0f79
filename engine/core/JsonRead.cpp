/*
 * Builds a JSON document from parse events and indexes the members of large objects by key. The
 * builder keeps a stack of open containers: a finished value goes into the innermost one, and a
 * closed container is itself put into the one around it, until the outermost becomes the root.
 * JsonMemberIndex is a separate open-addressing table over an existing object, storing positions
 * so that growth of the member list does not invalidate it.
 */
#include "engine/core/JsonRead.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

using Members = Json::object_t::Container;

// Objects up to this many members are searched linearly, which beats hashing for the small
// records that make up most files; a larger one gets an index.
constexpr size_t kLinearSearchMembers = 16;

// One open array or object while the text is read.
struct OpenValue {
  Json value;
  // Stays here while a nested container is open, so that container finds its key when it closes.
  std::string key;                                 // the member the next value goes to
  std::unordered_map<std::string, size_t> index;  // filled once the object outgrows linear search
};

// Builds the document from the library's parse events (the names are the library's).
class DocumentBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit DocumentBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) { return Put(Json(v)); }
  bool string(string_t& v) { return Put(Json(std::move(v))); }
  bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }  // never from JSON text

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(string_t& k) {
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Returning false ends the parse; the library's message is dropped, and ReadJsonText reports its
  // own.
  template <typename Exception>
  bool parse_error(std::size_t, const std::string&, const Exception&) {
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  Json& root() { return root_; }

 private:
  // The outermost container opens at size 0, so with maxDepth 2 the text [[[ is refused at its
  // third bracket. Returning false stops the parser, and the flag tells this apart from bad
  // syntax.
  bool Open(Json container) {
    if (int(open_.size()) >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    open_.push_back(OpenValue{std::move(container), {}, {}});
    return true;
  }

  // The container is popped before Put, which then sees its parent on top, or an empty stack for
  // the root.
  bool Close() {
    Json done = std::move(open_.back().value);
    open_.pop_back();
    return Put(std::move(done));
  }

  // Places one finished value: as the root, at the end of an array, or under the pending key of an
  // object. A repeated key overwrites the value where it stands.
  bool Put(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return true;
    }
    OpenValue& parent = open_.back();
    if (parent.value.is_array()) {
      parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
      return true;
    }
    Members& members = parent.value.get_ref<Json::object_t&>();
    if (Json* existing = FindMember(parent, members)) {
      *existing = std::move(value);
      return true;
    }
    // The 17th distinct key finds 16 members and indexes them all first; from then on each new
    // member is added as it comes. The position is the size before the append, and the key is
    // copied here before the append moves it away.
    if (!parent.index.empty() || members.size() == kLinearSearchMembers) {
      if (parent.index.empty())
        for (size_t i = 0; i < members.size(); ++i) parent.index.emplace(members[i].first, i);
      parent.index.emplace(parent.key, members.size());
    }
    members.emplace_back(std::move(parent.key), std::move(value));
    return true;
  }

  Json* FindMember(OpenValue& parent, Members& members) {
    if (!parent.index.empty()) {
      auto it = parent.index.find(parent.key);
      return it == parent.index.end() ? nullptr : &members[it->second].second;
    }
    for (auto& member : members)
      if (member.first == parent.key) return &member.second;
    return nullptr;
  }

  int maxDepth_;
  bool tooDeep_ = false;
  std::vector<OpenValue> open_;
  Json root_;
};

}  // namespace

// The parser's default strict mode also rejects anything but whitespace after the document.
std::optional<Json> ReadJsonText(std::string_view text, int maxDepth, std::string* problem) {
  DocumentBuilder builder(maxDepth);
  const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
  if (ok) return std::move(builder.root());
  if (problem) *problem = builder.tooDeep() ? "nested too deep" : "not valid JSON";
  return std::nullopt;
}

// The table starts without slots, so this builds it even for an empty object; SlotOf needs at
// least one empty slot to stop at.
JsonMemberIndex::JsonMemberIndex(Json& object) : members_(object.get_ref<Json::object_t&>()) {
  Rehash(members_.size());
}

// Linear probing, wrapping at the end through the mask, which requires a power-of-two slot count.
// The search ends because the table is at most half full.
size_t JsonMemberIndex::SlotOf(std::string_view key) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = std::hash<std::string_view>{}(key) & mask;; slot = (slot + 1) & mask)
    if (slots_[slot] == 0 || members_[slots_[slot] - 1].first == key) return slot;
}

// Makes room for that many members: 7 need 16 slots, while 8 need 18 and so get 32. The table
// never shrinks, and when it grows every position is entered anew, since a key's slot depends on
// the mask.
void JsonMemberIndex::Rehash(size_t members) {
  size_t slotCount = 16;
  while (slotCount < 2 * members + 2) slotCount *= 2;
  if (slotCount <= slots_.size()) return;
  slots_.assign(slotCount, 0);
  // A repeated key (only in an object built by hand) keeps its first position, as Find in the
  // object itself would.
  for (size_t i = 0; i < members_.size(); ++i)
    if (uint32_t& slot = slots_[SlotOf(members_[i].first)]; slot == 0) slot = uint32_t(i + 1);
}

Json* JsonMemberIndex::Find(std::string_view key) {
  const uint32_t at = slots_[SlotOf(key)];
  return at == 0 ? nullptr : &members_[at - 1].second;
}

// An append may move the members, so pointers from an earlier Find do not outlast it.
void JsonMemberIndex::Set(std::string_view key, Json value) {
  if (Json* existing = Find(key)) {
    *existing = std::move(value);
    return;
  }
  members_.emplace_back(std::string(key), std::move(value));
  // Grows before the slot is looked up, as growing changes the slots. If it did grow, the new
  // member is already entered and the next line writes the same position again.
  Rehash(members_.size());
  slots_[SlotOf(key)] = uint32_t(members_.size());
}

void JsonMemberIndex::Reserve(size_t more) {
  members_.reserve(members_.size() + more);
  Rehash(members_.size() + more);
}

// A repeated key maps to its first member, because emplace leaves an existing entry alone.
std::unordered_map<std::string_view, const Json*> IndexMembers(const Json& object) {
  const Members& members = object.get_ref<const Json::object_t&>();
  std::unordered_map<std::string_view, const Json*> at;
  at.reserve(members.size());
  for (const auto& member : members) at.emplace(member.first, &member.second);
  return at;
}

}  // namespace engine
