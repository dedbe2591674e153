/*
 * Turns values into tagged save JSON and back, and checks kind and range on the way in. A reader
 * gets a value together with its path; the path serves only the error text, and Child extends it
 * by one member. A failed check ends in Fail, directly or through WrongKind, and leaves as a
 * SaveFormatError, so a reader that returns has a value that fits. Parse and Dump stand at the two
 * ends, between the text and the Json tree. No state is kept between calls.
 */
#include "packages/savesystem/Runtime/Base/SaveJson.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/BoundedJson.h"

namespace com::velmoor::savesystem::Runtime::Base {
namespace {

constexpr const char* kTypeKey = "$type";
constexpr const char* kValuesKey = "$values";

// The root's path is empty, which would leave a message that starts with a bare colon.
std::string Where(const std::string& path) {
    return path.empty() ? "/" : path;
}

// Signed and unsigned integers share one wording, because the difference is only how the library
// stores them.
const char* KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "an unsupported value";
    }
}

[[noreturn]] void Fail(const std::string& path, std::string_view what) {
    throw SaveFormatError(fmt::format("{}: {}", Where(path), what));
}

[[noreturn]] void WrongKind(const std::string& path, std::string_view expected, const Json& found) {
    Fail(path, fmt::format("expected {}, found {}", expected, KindOf(found)));
}

}  // namespace

std::string SaveJson::TypeTag(std::string_view fullName, std::string_view module) {
    return fmt::format("{}, {}", fullName, module);
}

Json SaveJson::TaggedObject(std::string_view typeTag) {
    Json object = Json::object();
    object[kTypeKey] = typeTag;
    return object;
}

Json SaveJson::TaggedArray(std::string_view typeTag, Json values) {
    Json object = TaggedObject(typeTag);
    object[kValuesKey] = std::move(values);
    return object;
}

// A missing tag passes, but one that is present must be a string and equal expectedTag exactly,
// module part included.
void SaveJson::ExpectObject(const Json& value, std::string_view expectedTag, const std::string& path) {
    if (!value.is_object()) WrongKind(path, "an object", value);
    auto tag = value.find(kTypeKey);
    if (tag == value.end()) return;  // an untagged object is read by the layout its place has
    if (!tag->is_string()) WrongKind(Child(path, kTypeKey), "a string", *tag);
    const auto& name = tag->get_ref<const std::string&>();
    if (name != expectedTag)
        Fail(Child(path, kTypeKey),
             fmt::format("type \"{}\" is not allowed here (expected \"{}\")", name, expectedTag));
}

// The result refers into value, so the caller must keep value alive while using it. A bare array
// without the wrapper is refused by ExpectObject.
const Json& SaveJson::ExpectArray(const Json& value, std::string_view expectedTag, const std::string& path) {
    ExpectObject(value, expectedTag, path);
    auto values = value.find(kValuesKey);
    if (values == value.end()) Fail(path, "missing \"$values\"");
    if (!values->is_array()) WrongKind(Child(path, kValuesKey), "an array", *values);
    return *values;
}

int32_t SaveJson::ReadInt32(const Json& value, const std::string& path) {
    // The unsigned case goes first because is_number_integer is also true for unsigned values.
    // Read as int64_t, 18446744073709551615 would become -1 and pass the range check below. Here
    // 2147483647 passes and 2147483648 is refused.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Fail(path, fmt::format("{} does not fit a 32-bit integer", v));
        return static_cast<int32_t>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            Fail(path, fmt::format("{} does not fit a 32-bit integer", v));
        return static_cast<int32_t>(v);
    }
    // A number written with a fraction ends here, even 3.0: it is refused rather than rounded.
    WrongKind(path, "a 32-bit integer", value);
}

float SaveJson::ReadFloat(const Json& value, const std::string& path) {
    // JSON has no literal for these three values, so they come as the strings WriteFloat produces.
    // Another string, such as "1.5", is not converted but refused.
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        WrongKind(path, "a number", value);
    }
    if (!value.is_number()) WrongKind(path, "a number", value);
    double v = value.get<double>();
    // The range is checked on the double, before the cast: 1e39 is a finite double but lies above
    // FLT_MAX, about 3.4e38. Integers get here too, so 2 reads as 2.0f.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) Fail(path, fmt::format("{} does not fit a float", v));
    return static_cast<float>(v);
}

bool SaveJson::ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) WrongKind(path, "a boolean", value);
    return value.get<bool>();
}

std::string SaveJson::ReadString(const Json& value, const std::string& path) {
    if (!value.is_string()) WrongKind(path, "a string", value);
    return value.get<std::string>();
}

std::optional<std::string> SaveJson::ReadNullableString(const Json& value, const std::string& path) {
    // Null and the empty string stay apart: null gives nullopt, "" gives a string of length zero.
    if (value.is_null()) return std::nullopt;
    return ReadString(value, path);
}

Json SaveJson::WriteFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal that reads back as this float, widened without new digits.
    std::string shortest = fmt::format("{}", value);
    // For 0.1f the text is "0.1" and the result is the double 0.1; a plain cast would give
    // 0.10000000149011612, and Dump would print those digits.
    return std::strtod(shortest.c_str(), nullptr);
}

Json SaveJson::WriteNullableString(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

void SaveJson::AppendMember(Json& object, const std::string& key, Json value) {
    if (key == kTypeKey) {
        object[key] = std::move(value);
        return;
    }
    auto& members = object.get_ref<Json::object_t&>();
    // ordered_json keeps its members in a class derived from std::vector, and calling emplace_back
    // on that base skips the search for the key. A repeated key would therefore be stored twice,
    // and find would return the first.
    static_cast<Json::object_t::Container&>(members).emplace_back(key, std::move(value));
}

std::string SaveJson::Child(const std::string& path, std::string_view key) {
    std::string out = path;
    out += '/';
    // One pass over the key keeps the two escapes from mixing: "a/b~c" becomes "a~1b~0c", and the
    // '~' written for a '/' is not escaped again.
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string SaveJson::Dump(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json SaveJson::Parse(std::string_view text) {
    try {
        // Only JsonParseError becomes a SaveFormatError; another exception passes through to the
        // caller unchanged.
        return engine::ParseBoundedJson<Json>(text, /*allowComments=*/false, engine::FileLimits::kJsonDepth,
                                              /*stopOnQuit=*/true);
    } catch (const engine::JsonParseError& e) {
        throw SaveFormatError(e.what());
    }
}

}  // namespace com::velmoor::savesystem::Runtime::Base
