/*
 * Converts event parameter values to JSON objects that carry a type name beside the value.
 */
#include "sdk/eventlog/EventLog.h"

#include <fmt/format.h>

#include <cmath>

namespace sdk::eventlog {

Json FloatJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The shortest text that identifies the float is parsed as a double, so dumping it prints
    // those same digits; converting directly would expose the float's rounding error.
    return std::stod(fmt::format("{}", f));
}

Json ValueJson(const ParameterValue& value) {
    struct Visitor {
        Json operator()(std::monostate) const { return {{"type", "null"}, {"value", nullptr}}; }
        Json operator()(int32_t v) const { return {{"type", "int"}, {"value", v}}; }
        Json operator()(float v) const { return {{"type", "float"}, {"value", FloatJson(v)}}; }
        Json operator()(bool v) const { return {{"type", "bool"}, {"value", v}}; }
        Json operator()(const std::string& v) const { return {{"type", "string"}, {"value", v}}; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace sdk::eventlog
