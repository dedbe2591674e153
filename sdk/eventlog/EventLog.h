#pragma once
// What the two analytics stand-ins share: their parameter values and how a value is
// written to their JSON-lines files (with its type, floats in their shortest form).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk::eventlog {

// A parameter value as the SDKs accept it; monostate is a missing (null) value.
using ParameterValue = std::variant<std::monostate, int32_t, float, bool, std::string>;
// Event parameters in the order the caller gave them.
using EventParameters = std::vector<std::pair<std::string, ParameterValue>>;

using Json = nlohmann::ordered_json;

// "0.1", not 0.10000000149011612; NaN and infinities as strings, which JSON lacks.
Json FloatJson(float f);
// {"type": ..., "value": ...}
Json ValueJson(const ParameterValue& value);

}  // namespace sdk::eventlog
