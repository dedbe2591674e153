/*
 * Turns JSON values into configuration assets, enum values, groups of floats and colours, and
 * checks resource paths. Each reader records its problem in the ReadContext at the current pointer
 * and returns false or null, so the caller can go on to the next value. The bool readers write
 * their output only on success, which leaves an earlier value intact after bad input. Enum names
 * sit in one shared table, which must hold an enum before a value of it is read.
 */
#include "engine/assets/FieldCodec.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

std::shared_ptr<ConfigAsset> ReadContext::LoadConfig(const Json& value, std::type_index expected) {
    const TypeInfo* expectedType = ComponentRegistry::Instance().Find(expected);
    const std::string expectedName = expectedType ? expectedType->name() : detail::TargetName(expected);
    if (value.is_object()) return detail::ReadConfigObject(value, expectedType, *this);
    if (!value.is_string()) {
        Error(std::string("expected a configuration path, an inline object or null, found ") +
              detail::JsonKind(value));
        return nullptr;
    }
    const std::string path = value.get<std::string>();
    AssetDatabase& db = AssetDatabase::Current();
    std::shared_ptr<ConfigAsset> config;
    try {
        const std::string file = AssetDatabase::FileName("configs", path);
        // A path leading back to a file still being loaded, such as A to B to A, is reported here,
        // before LoadConfig is asked for it again.
        if (std::find(db.loading().begin(), db.loading().end(), file) != db.loading().end()) {
            Error("configuration '" + path + "' refers to itself through its fields");
            return nullptr;
        }
        config = db.LoadConfig(path);
    } catch (const AssetError& e) {
        // Only the first problem of the nested file is quoted, as a single error at the place that
        // refers to it.
        Error("configuration '" + path + "' is invalid: " + e.problems().front().ToString());
        return nullptr;
    }
    if (!config) {
        Error("no configuration '" + path + "'" + DidYouMean(path, db.List("configs")));
        return nullptr;
    }
    // A path says nothing about the type behind it, so the loaded object's own type is checked.
    // The shared_ptr codec then casts the result to the class it wants.
    const TypeInfo* actual = ComponentRegistry::Instance().Of(*config);
    if (!actual || !actual->IsA(expected)) {
        Error("configuration '" + path + "' is a " + (actual ? actual->name() : std::string("?")) +
              ", not a " + expectedName);
        return nullptr;
    }
    return config;
}

bool ReadContext::CheckResourcePath(const std::string& path) {
    AssetDatabase& db = AssetDatabase::Current();
    try {
        // The use is noted before the existence check, so a missing file is noted too.
        db.NoteUse(AssetDatabase::FileName("resources", path));
        if (db.Exists("resources", path)) return true;
        Error("no resource '" + path + "'" + DidYouMean(path, db.List("resources")));
    } catch (const AssetError& e) {
        Error(e.problems().front().message);
    }
    return false;
}

// ---- enums -------------------------------------------------------------------------

namespace {
struct EnumEntry {
    std::string name;
    EnumNames::Entries entries;
};
// The map is built on the first call, so registrations made during static initialisation work
// whatever order the source files are initialised in.
std::unordered_map<std::type_index, EnumEntry>& Enums() {
    static std::unordered_map<std::type_index, EnumEntry> enums;
    return enums;
}

}  // namespace

void EnumNames::Register(std::type_index type, std::string enumName, Entries entries) {
    // Without this check, emplace would silently keep the first table and drop the second.
    if (Enums().count(type)) throw std::logic_error("Enum '" + enumName + "' is registered twice");
    Enums().emplace(type, EnumEntry{std::move(enumName), std::move(entries)});
}

const EnumNames::Entries* EnumNames::Find(std::type_index type) {
    auto it = Enums().find(type);
    return it == Enums().end() ? nullptr : &it->second.entries;
}

std::string EnumNames::NameOf(std::type_index type) {
    auto it = Enums().find(type);
    return it == Enums().end() ? detail::TargetName(type) : it->second.name;
}

bool ReadEnumValue(const Json& j, std::type_index type, int64_t& out, ReadContext& ctx) {
    const EnumNames::Entries* entries = EnumNames::Find(type);
    if (!entries) {
        ctx.Error("enum " + EnumNames::NameOf(type) + " has no registered names");
        return false;
    }
    if (!j.is_string()) {
        ctx.Error("expected a name of " + EnumNames::NameOf(type) + ", found " + detail::JsonKind(j));
        return false;
    }
    const std::string name = j.get<std::string>();
    std::vector<std::string> names;
    // Names must match exactly, including case. The names passed over are collected only for the
    // suggestion in the error.
    for (auto& [n, v] : *entries) {
        if (n == name) {
            out = v;
            return true;
        }
        names.push_back(n);
    }
    ctx.Error("unknown " + EnumNames::NameOf(type) + " value '" + name + "'" + DidYouMean(name, names));
    return false;
}

namespace detail {

const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a number";
        default:
            return "an unsupported value";
    }
}

// out needs room for count floats. The vector codecs pass &out.x, so those members must lie side
// by side in order.
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx, const char* what) {
    bool ok = j.is_array() && static_cast<int>(j.size()) == count;
    // Testing ok first keeps a value that is not an array from being indexed.
    for (int i = 0; ok && i < count; ++i) ok = j[i].is_number();
    if (!ok) {
        ctx.Error(std::string("expected ") + what + ", found " + (j.is_array() ? j.dump() : JsonKind(j)));
        return false;
    }
    for (int i = 0; i < count; ++i) out[i] = j[i].get<float>();
    return true;
}

}  // namespace detail

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Either length leaves an even number of digits after '#', so s[i + 1] below stays inside
        // the string.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 1; ok && i < s.size(); i += 2) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            ok = hi >= 0 && lo >= 0;
            // i runs 1, 3, 5, 7, so i / 2 gives channels 0 to 3. In "#FF8000", i = 3 reads "80": 8
            // * 16 + 0 = 128, stored as about 0.502. With six digits alpha keeps its 1.
            if (ok) channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok) {
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
            return false;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        if (!detail::ReadFloats(j, c, static_cast<int>(j.size()), ctx, "a colour [r, g, b, a] in 0..1"))
            return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    ctx.Error(std::string("expected a colour \"#RRGGBBAA\" or [r, g, b, a], found ") + detail::JsonKind(j));
    return false;
}

}  // namespace engine
