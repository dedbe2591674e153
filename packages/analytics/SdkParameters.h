#pragma once
#include <utility>
#include <variant>

#include "packages/analytics/ParameterMap.h"

namespace com::velmoor::analytics {

// A parameter map in the shape an SDK's own parameter list has (same value kinds, same order).
template <class SdkParameters>
SdkParameters ToSdkParameters(const ParameterMap& parameters) {
    using SdkValue = typename SdkParameters::value_type::second_type;
    SdkParameters out;
    out.reserve(parameters.Count());
    for (const auto& [key, value] : parameters)
        out.emplace_back(key, std::visit([](const auto& v) { return SdkValue(v); }, value));
    return out;
}

}  // namespace com::velmoor::analytics
