#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace com::velmoor::savesystem::Runtime::Base {

// Save files keep member order, so "$type" stays first.
using Json = nlohmann::ordered_json;

// A save file whose content does not fit the record it belongs to. The message names the
// JSON pointer of the offending member and what is wrong with it.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading and writing the tagged JSON of save files. Every object carries "$type" first;
// arrays are wrapped as {"$type", "$values"}. A reader always knows the layout it expects,
// so a tag is only ever compared with the one type allowed at its place, never used to
// pick what to construct.
class SaveJson {
public:
    // "full.Type.Name, module": the form of every "$type".
    static std::string TypeTag(std::string_view fullName, std::string_view module);

    static Json TaggedObject(std::string_view typeTag);
    static Json TaggedArray(std::string_view typeTag, Json values);

    // Checks that value is an object whose "$type", when present, is expectedTag.
    static void ExpectObject(const Json& value, std::string_view expectedTag, const std::string& path);
    // The "$values" array of a wrapped array, after checking its tag.
    static const Json& ExpectArray(const Json& value, std::string_view expectedTag, const std::string& path);

    static int32_t ReadInt32(const Json& value, const std::string& path);
    static float ReadFloat(const Json& value, const std::string& path);
    static bool ReadBool(const Json& value, const std::string& path);
    static std::string ReadString(const Json& value, const std::string& path);
    static std::optional<std::string> ReadNullableString(const Json& value, const std::string& path);

    // A float written with its shortest exact decimal (0.1f as 0.1, not 0.100000001);
    // NaN and infinities as the strings "NaN", "Infinity", "-Infinity".
    static Json WriteFloat(float value);
    static Json WriteNullableString(const std::optional<std::string>& value);

    // Adds key to a tagged object without searching it, for the entries of a map whose keys
    // are unique (ordered_json's own insertion searches every member first, so writing a map
    // of n entries took n^2 steps). "$type" still replaces the tag, as an insertion would.
    static void AppendMember(Json& object, const std::string& key, Json value);

    // path + "/" + key, with JSON pointer escaping.
    static std::string Child(const std::string& path, std::string_view key);
    // Indented two spaces; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string Dump(const Json& value);
    // Parses a whole file's text in linear time; malformed text, or nesting deeper than
    // engine::FileLimits::kJsonDepth, throws SaveFormatError.
    static Json Parse(std::string_view text);
};

}  // namespace com::velmoor::savesystem::Runtime::Base
