#include "engine/core/JsonWrite.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

constexpr uint64_t kEveryByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The bytes of `word` that need more than copying (a control character, a quote, a backslash, a
// byte that is not ASCII) as their high bits. A borrow can mark a byte above a marked one as well,
// never one below: the lowest mark is always right.
uint64_t CareMarks(uint64_t word) {
  auto zeroBytes = [](uint64_t v) { return (v - kEveryByte) & ~v & kHighBits; };
  const uint64_t control = (word - kEveryByte * 0x20) & ~word & kHighBits;
  return control | (word & kHighBits) | zeroBytes(word ^ (kEveryByte * '"')) | zeroBytes(word ^ (kEveryByte * '\\'));
}

// Writes the escape of `c` at `to` and returns where it ends.
char* PutEscape(char* to, unsigned char c) {
  char letter = 0;
  switch (c) {
    case '"': letter = '"'; break;
    case '\\': letter = '\\'; break;
    case '\b': letter = 'b'; break;
    case '\t': letter = 't'; break;
    case '\n': letter = 'n'; break;
    case '\f': letter = 'f'; break;
    case '\r': letter = 'r'; break;
    default: break;
  }
  *to++ = '\\';
  if (letter) {
    *to++ = letter;
    return to;
  }
  const char rest[] = {'u', '0', '0', kHexDigits[c >> 4], kHexDigits[c & 0xF]};
  std::memcpy(to, rest, sizeof rest);
  return to + sizeof rest;
}

// `text` in quotes and escaped, then `after` (": " after a key). Plain ASCII is escaped here,
// eight bytes at a time looking for the next byte that needs care (the words are read in memory
// order, so the lowest mark is the first byte; the last bytes are read as a word padded with
// plain ones), straight into room made for the longest escape of every byte. A string with any
// other byte goes to the library's writer, which checks the UTF-8 and replaces what is not.
void AppendQuoted(std::string& out, std::string_view text, std::string_view after = {}) {
  static_assert(std::endian::native == std::endian::little, "the word scan reads the first byte lowest");
  const size_t start = out.size();
  out.resize(start + 6 * text.size() + 2 + after.size());
  char* to = out.data() + start;
  *to++ = '"';
  const char* at = text.data();
  const char* const end = at + text.size();
  const char* plain = at;
  while (at < end) {
    uint64_t word = kEveryByte * 'a';
    const size_t have = std::min<size_t>(8, size_t(end - at));
    std::memcpy(&word, at, have);
    const uint64_t marks = CareMarks(word);
    if (marks == 0) {
      at += have;
      continue;
    }
    at += std::countr_zero(marks) / 8;
    const auto c = static_cast<unsigned char>(*at);
    if (c >= 0x80) {
      out.resize(start);
      out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
      out += after;
      return;
    }
    std::memcpy(to, plain, size_t(at - plain));
    to = PutEscape(to + (at - plain), c);
    plain = ++at;
  }
  if (at != plain) std::memcpy(to, plain, size_t(at - plain));
  to += at - plain;
  *to++ = '"';
  if (!after.empty()) std::memcpy(to, after.data(), after.size());
  to += after.size();
  out.resize(size_t(to - out.data()));
}

template <typename Integer>
void AppendWhole(std::string& out, Integer value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, size_t(end - digits));
}

void Write(std::string& out, const Json& value, int indent, int depth) {
  switch (value.type()) {
    case Json::value_t::object: {
      const auto& members = value.get_ref<const Json::object_t&>();
      if (members.empty()) {
        out += "{}";
        return;
      }
      if (indent < 0) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
          if (!first) out += ',';
          first = false;
          AppendQuoted(out, key, ":");
          Write(out, member, indent, depth + 1);
        }
        out += '}';
        return;
      }
      const size_t inner = size_t(indent) * size_t(depth + 1);
      out += "{\n";
      bool first = true;
      for (const auto& [key, member] : members) {
        if (!first) out += ",\n";
        first = false;
        out.append(inner, ' ');
        AppendQuoted(out, key, ": ");
        Write(out, member, indent, depth + 1);
      }
      out += '\n';
      out.append(inner - size_t(indent), ' ');
      out += '}';
      return;
    }
    case Json::value_t::array: {
      const auto& elements = value.get_ref<const Json::array_t&>();
      if (elements.empty()) {
        out += "[]";
        return;
      }
      const size_t inner = indent < 0 ? 0 : size_t(indent) * size_t(depth + 1);
      out += indent < 0 ? "[" : "[\n";
      bool first = true;
      for (const Json& element : elements) {
        if (!first) out += indent < 0 ? "," : ",\n";
        first = false;
        out.append(inner, ' ');
        Write(out, element, indent, depth + 1);
      }
      if (indent >= 0) {
        out += '\n';
        out.append(inner - size_t(indent), ' ');
      }
      out += ']';
      return;
    }
    case Json::value_t::string:
      AppendJsonString(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      AppendWhole(out, value.get<Json::number_integer_t>());
      return;
    case Json::value_t::number_unsigned:
      AppendWhole(out, value.get<Json::number_unsigned_t>());
      return;
    case Json::value_t::number_float:
      AppendJsonDouble(out, value.get<double>());
      return;
    case Json::value_t::null:
      out += "null";
      return;
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  // Never in a document read from text: left to the library, at the same indentation.
  std::string text = value.dump(indent, ' ', false, Json::error_handler_t::replace);
  if (indent >= 0 && depth > 0) {
    const std::string pad(size_t(indent) * size_t(depth), ' ');
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
      text.insert(at + 1, pad);
  }
  out += text;
}

}  // namespace

void AppendJsonDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // A whole number of at most 15 digits (rates and costs of a new game: 1.0, 25.0) is written by
  // the library as its digits and ".0"; written so here without the shortest-digits search.
  if (value != 0 && value == std::trunc(value) && std::abs(value) < 1e15) {
    AppendWhole(out, int64_t(value));
    out += ".0";
    return;
  }
  // Anything else by the library's own shortest-round-trip conversion, so the digits are the same.
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, size_t(end - digits));
}

void AppendJsonInteger(std::string& out, int64_t value) { AppendWhole(out, value); }

void AppendJsonString(std::string& out, std::string_view text) { AppendQuoted(out, text); }

void AppendJsonText(std::string& out, const Json& value, int indent) { Write(out, value, indent, 0); }

std::string JsonText(const Json& value, int indent) {
  std::string out;
  AppendJsonText(out, value, indent);
  return out;
}

}  // namespace engine
