/*
 * Keeps the tables that lead from a registered name or C++ type to its TypeInfo, and from an enum
 * type to its value names. Registrations fill them, normally during static initialisation; lookups
 * and field resolution come later, because a type's field list is fixed the first time it is asked
 * for. The readers for enums, float lists and colours report a bad value through ReadContext and
 * return false, leaving the output as it was. The text of asset errors and the spelling
 * suggestions are built here too.
 */
#include "engine/assets/ComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {

// ---- registry ----------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use so registrations in any translation unit can reach it.
    static ComponentRegistry registry;
    return registry;
}

// Components and configs have separate name tables, so one name may appear once in each, while a
// C++ type may be registered only once overall. Both tests come before the first insertion, so a
// throw leaves the tables unchanged.
void ComponentRegistry::Add(std::unique_ptr<TypeInfo> type) {
    auto& byName = type->kind() == TypeKind::Component ? _components : _configs;
    if (byName.count(type->name()))
        throw std::logic_error("Type name '" + type->name() + "' is registered twice");
    if (_byType.count(type->type()))
        throw std::logic_error("Type '" + type->name() + "' is registered twice under different names");
    // The maps hold plain pointers and _types owns the objects; these stay at their address when
    // the vector grows.
    const TypeInfo* raw = type.get();
    byName[raw->name()] = raw;
    _byType.emplace(raw->type(), raw);
    _types.push_back(std::move(type));
}

const TypeInfo* ComponentRegistry::FindComponent(std::string_view name) const {
    auto it = _components.find(std::string(name));
    return it == _components.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::FindConfig(std::string_view name) const {
    auto it = _configs.find(std::string(name));
    return it == _configs.end() ? nullptr : it->second;
}

// Matches the exact type: an unregistered subclass of a registered class gives null.
const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

namespace {
// Sorted because the order of an unordered_map is unspecified and would make the lists vary.
std::vector<std::string> SortedKeys(const std::unordered_map<std::string, const TypeInfo*>& map) {
    std::vector<std::string> out;
    for (auto& [name, info] : map) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> ComponentRegistry::ComponentNames() const {
    return SortedKeys(_components);
}
std::vector<std::string> ComponentRegistry::ConfigNames() const {
    return SortedKeys(_configs);
}

// ---- type info ---------------------------------------------------------------------

const std::vector<const FieldInfo*>& TypeInfo::Fields() const {
    // Resolved on first use: the base may be registered in a later translation unit.
    if (!_resolved) {
        // The result is cached for good. A base that is still unregistered at this point
        // contributes no fields, even if it is registered later, so call this only once
        // registration is over.
        _resolved = true;
        if (base) {
            if (const TypeInfo* b = ComponentRegistry::Instance().Find(*base)) _fields = b->Fields();
        }
        // The cache points into ownFields, so that vector must not grow after the first call.
        for (const FieldInfo& f : ownFields) {
            auto same = [&](const FieldInfo* g) { return g->name == f.name; };
            // The replaced field moves to the end: base fields a, b with an own a give b, a.
            std::erase_if(_fields, same);  // a subclass may re-register a base field
            _fields.push_back(&f);
        }
    }
    return _fields;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo* f : Fields())
        if (f->name == name) return f;
    return nullptr;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out;
    for (const FieldInfo* f : Fields()) out.push_back(f->name);
    return out;
}

// Built anew on each call. Unlike fields, a base's checks are not replaced by the subclass; both
// sets run. The pointers refer to ownChecks and last as long as it is not changed.
std::vector<const TypeInfo::CheckFn*> TypeInfo::Checks() const {
    std::vector<const CheckFn*> checks;
    if (base)
        if (const TypeInfo* b = ComponentRegistry::Instance().Find(*base)) checks = b->Checks();
    for (const CheckFn& c : ownChecks) checks.push_back(&c);
    return checks;
}

// Follows the registered bases upwards, starting with the type itself, and stops at a base that
// has no registration.
bool TypeInfo::IsA(std::type_index other) const {
    for (const TypeInfo* t = this; t; t = t->base ? ComponentRegistry::Instance().Find(*t->base) : nullptr)
        if (t->type() == other) return true;
    return false;
}

// ---- enums -------------------------------------------------------------------------

namespace {
struct EnumEntry {
    std::string name;
    EnumNames::Entries entries;
};
std::unordered_map<std::type_index, EnumEntry>& Enums() {
    static std::unordered_map<std::type_index, EnumEntry> enums;
    return enums;
}
}  // namespace

// Tested first because emplace would silently keep the old entry.
void EnumNames::Register(std::type_index type, std::string enumName, Entries entries) {
    if (Enums().count(type)) throw std::logic_error("Enum '" + enumName + "' is registered twice");
    Enums().emplace(type, EnumEntry{std::move(enumName), std::move(entries)});
}

// Null means the enum was never registered. The pointer survives later registrations, since an
// unordered_map does not move its elements when it rehashes.
const EnumNames::Entries* EnumNames::Find(std::type_index type) {
    auto it = Enums().find(type);
    return it == Enums().end() ? nullptr : &it->second.entries;
}

std::string EnumNames::NameOf(std::type_index type) {
    auto it = Enums().find(type);
    return it == Enums().end() ? detail::TargetName(type) : it->second.name;
}

// Names must match exactly, including case, but the suggestion ignores case: "coins" is rejected
// for an entry "Coins" and the message proposes "Coins". On failure out keeps its value.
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

// ---- value helpers -----------------------------------------------------------------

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

// The size is tested before any element is indexed, and out is written only after all elements
// have proved numeric, so a bad list never leaves it half filled. Integers are accepted as well as
// floats.
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx, const char* what) {
    bool ok = j.is_array() && static_cast<int>(j.size()) == count;
    for (int i = 0; ok && i < count; ++i) ok = j[i].is_number();
    if (!ok) {
        ctx.Error(std::string("expected ") + what + ", found " + (j.is_array() ? j.dump() : JsonKind(j)));
        return false;
    }
    for (int i = 0; i < count; ++i) out[i] = j[i].get<float>();
    return true;
}

// Prefers the registered name. Reference calls this while types are still being registered, so a
// target that comes later is stored under its demangled class name instead.
std::string TargetName(std::type_index type) {
    if (const TypeInfo* info = ComponentRegistry::Instance().Find(type)) return info->name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so the caller frees it; on failure it is
    // null, which free accepts.
    std::free(demangled);
    // Drops the namespace: "engine::Transform" becomes "Transform".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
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
        // The two allowed lengths leave whole pairs of digits after the '#', so s[i + 1] below
        // stays inside the string.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 1; ok && i < s.size(); i += 2) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            ok = hi >= 0 && lo >= 0;
            // Pairs start at 1, 3, 5 and 7, which i / 2 maps to channels 0 to 3. "#FF8000" gives
            // 1, 128/255 (about 0.5) and 0, and alpha stays 1.
            if (ok) channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok) {
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
            return false;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    // With three numbers alpha stays 1. A list of another length falls through to the last error.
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

// ---- errors ------------------------------------------------------------------------

std::string AssetProblem::ToString() const {
    return file + ": " + (pointer.empty() ? std::string("(document)") : pointer) + ": " + message;
}

namespace {
std::string JoinProblems(const std::vector<AssetProblem>& problems) {
    std::string text;
    for (auto& p : problems) {
        if (!text.empty()) text += '\n';
        text += p.ToString();
    }
    return text;
}

// Counts the insertions, deletions and substitutions that turn a into b, ignoring case, with one
// row of the table. Before each step row[j] still holds the value for the previous character of a,
// and diagonal holds the old row[j - 1]. "Heor" to "Hero" costs 2, two substitutions.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}
}  // namespace

// The base class is initialised before _problems, so the text is joined before the vector is moved
// from.
AssetError::AssetError(std::vector<AssetProblem> problems)
    : std::runtime_error(JoinProblems(problems)), _problems(std::move(problems)) {}

AssetError::AssetError(std::string file, std::string pointer, std::string message)
    : AssetError(std::vector<AssetProblem>{{std::move(file), std::move(pointer), std::move(message)}}) {}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    size_t bestDistance = 0;
    for (const std::string& c : candidates) {
        size_t d = EditDistance(name, c);
        // Strictly smaller, so the earliest of equally close candidates wins.
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    // Close means a typo or two, scaled for longer names.
    size_t limit = std::max<size_t>(2, name.size() / 3);
    // best is null when there are no candidates. A 4-letter name allows 2 edits, a 12-letter one
    // 4.
    if (!best || bestDistance > limit) return "";
    return " (did you mean '" + *best + "'?)";
}

}  // namespace engine
