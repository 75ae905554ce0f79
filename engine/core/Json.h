#pragma once
// The JSON document model of the whole code base: ordered objects, so files keep the
// order they were written in, and doubles that round-trip exactly.
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
