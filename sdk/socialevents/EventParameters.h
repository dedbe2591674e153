#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk::socialevents {

// A parameter value as the SDK accepts it; monostate is a missing (null) value.
using ParameterValue = std::variant<std::monostate, int32_t, float, bool, std::string>;
// Event parameters in the order the caller gave them.
using EventParameters = std::vector<std::pair<std::string, ParameterValue>>;

}  // namespace sdk::socialevents
