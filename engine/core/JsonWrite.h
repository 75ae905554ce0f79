#pragma once
// Writing the document model as JSON text, byte for byte as the library's own writer does
// (`dump(indent, ' ', false, error_handler_t::replace)`): members in their order, doubles in the
// shortest form that reads back to the same bits ("1.0", "0.1", "1e+100"), "null" for a double
// that is not finite, the same escapes, bytes that are not UTF-8 replaced by U+FFFD.
//
// Files written before this writer existed must keep reading the same, and builds from before it
// must read what it writes: the tests compare it with the library's writer on real saves and on
// tables of awkward values. It is faster because it appends to one string directly and passes
// plain ASCII text through without the library's per-byte UTF-8 decoding (text with other bytes
// goes to the library's writer, value by value).
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

// Appends `value` as JSON text. `indent` < 0 writes it on one line without spaces (the
// library's dump()); 0 or more puts every member and element on a line of its own, indented
// by that many spaces per level (dump(indent)).
void AppendJsonText(std::string& out, const Json& value, int indent = -1);
std::string JsonText(const Json& value, int indent = -1);

// The pieces, for records written without building a document first.
void AppendJsonDouble(std::string& out, double value);
void AppendJsonInteger(std::string& out, int64_t value);
// `text` in quotes, escaped.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace engine
