#pragma once
// How each field type is read from JSON. ComponentRegistry.h picks the codec from the
// member's C++ type; add a specialisation of FieldCodec to support a new value type.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/assets/PrefabRef.h"
#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Where a value is being read: the file, the JSON pointer, and the problems found so far.
// Reading goes on after a problem so one pass reports everything wrong with a file.
class ReadContext {
public:
    explicit ReadContext(std::string file) : _file(std::move(file)) {}

    const std::string& file() const { return _file; }
    const std::string& pointer() const { return _pointer; }
    void Error(std::string message) { _problems.push_back({_file, _pointer, std::move(message)}); }
    void ErrorAt(std::string pointer, std::string message) {
        _problems.push_back({_file, std::move(pointer), std::move(message)});
    }
    const std::vector<AssetProblem>& problems() const { return _problems; }
    std::vector<AssetProblem>& problems() { return _problems; }
    // Failed checks (ComponentRegistry.h): reported by the validator, not a load failure.
    void FailedCheck(std::string pointer, std::string message) {
        _failedChecks.push_back({_file, std::move(pointer), std::move(message)});
    }
    const std::vector<AssetProblem>& failedChecks() const { return _failedChecks; }

    // Extends the pointer by one step for as long as it lives.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view key) : _ctx(ctx), _size(ctx._pointer.size()) {
            ctx._pointer += '/';
            for (char c : key) {
                if (c == '~')
                    ctx._pointer += "~0";
                else if (c == '/')
                    ctx._pointer += "~1";
                else
                    ctx._pointer += c;
            }
        }
        Scope(ReadContext& ctx, size_t index) : Scope(ctx, std::to_string(index)) {}
        ~Scope() { _ctx._pointer.resize(_size); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _ctx;
        size_t _size;
    };

    // A configuration asset by path (under assets/configs/) or inline (an object); the
    // result derives from the expected type or an error is recorded and null returned.
    std::shared_ptr<ConfigAsset> LoadConfig(const Json& value, std::type_index expected);
    // Records an error unless path names an existing resource (under assets/resources/).
    bool CheckResourcePath(const std::string& path);

private:
    std::string _file;
    std::string _pointer;
    std::vector<AssetProblem> _problems;
    std::vector<AssetProblem> _failedChecks;
};

// Enum names, declared once per enum with EnumRegistration (ComponentRegistry.h).
class EnumNames {
public:
    using Entries = std::vector<std::pair<std::string, int64_t>>;
    static void Register(std::type_index type, std::string enumName, Entries entries);
    // Null when the enum has no registered names.
    static const Entries* Find(std::type_index type);
    static std::string NameOf(std::type_index type);
};

class TypeInfo;

namespace detail {
const char* JsonKind(const Json& j);
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx, const char* what);
// {"type": "...", "fields": {...}}; type may be left out when the expected type is concrete.
std::shared_ptr<ConfigAsset> ReadConfigObject(const Json& j, const TypeInfo* expected, ReadContext& ctx);
}  // namespace detail

// Primary template: unsupported types fail at compile time with a readable message.
template <class T, class = void>
struct FieldCodec {
    static constexpr bool supported = false;
};

template <>
struct FieldCodec<bool> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error(std::string("expected true or false, found ") + detail::JsonKind(j));
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        // Range checks come before any conversion: converting a value that does not fit
        // is undefined, and these values come from files.
        int64_t whole = 0;
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (!std::in_range<T>(u)) return OutOfRange(j, ctx);
            out = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            whole = j.get<int64_t>();
        } else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) {
            // 2^63 is the first double beyond int64_t; whole doubles below it convert exactly.
            const double d = j.get<double>();
            if (!(d >= -0x1p63 && d < 0x1p63)) return OutOfRange(j, ctx);
            whole = static_cast<int64_t>(d);
        } else {
            ctx.Error(std::string("expected a whole number, found ") + detail::JsonKind(j));
            return false;
        }
        if (!std::in_range<T>(whole)) return OutOfRange(j, ctx);
        out = static_cast<T>(whole);
        return true;
    }

private:
    static bool OutOfRange(const Json& j, ReadContext& ctx) {
        ctx.Error("number " + j.dump() + " is out of range");
        return false;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) {
            ctx.Error(std::string("expected a number, found ") + detail::JsonKind(j));
            return false;
        }
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            ctx.Error("number " + j.dump() + " is out of range");
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error(std::string("expected a string, found ") + detail::JsonKind(j));
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, E& out, ReadContext& ctx);
};
bool ReadEnumValue(const Json& j, std::type_index type, int64_t& out, ReadContext& ctx);
template <class E>
bool FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>>::Read(const Json& j, E& out, ReadContext& ctx) {
    int64_t v = 0;
    if (!ReadEnumValue(j, typeid(E), v, ctx)) return false;
    out = static_cast<E>(v);
    return true;
}

template <>
struct FieldCodec<Vector2> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, Vector2& out, ReadContext& ctx) {
        return detail::ReadFloats(j, &out.x, 2, ctx, "[x, y]");
    }
};
template <>
struct FieldCodec<Vector3> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, Vector3& out, ReadContext& ctx) {
        return detail::ReadFloats(j, &out.x, 3, ctx, "[x, y, z]");
    }
};
template <>
struct FieldCodec<Vector4> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, Vector4& out, ReadContext& ctx) {
        return detail::ReadFloats(j, &out.x, 4, ctx, "[x, y, z, w]");
    }
};
// Rotations are written as Euler angles in degrees: [pitch, yaw, roll].
template <>
struct FieldCodec<Quaternion> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, Quaternion& out, ReadContext& ctx) {
        Vector3 euler;
        if (!detail::ReadFloats(j, &euler.x, 3, ctx, "Euler angles [x, y, z] in degrees")) return false;
        out = math::Euler(euler);
        return true;
    }
};
// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, Color& out, ReadContext& ctx);
};

template <class E>
struct FieldCodec<std::vector<E>, std::enable_if_t<FieldCodec<E>::supported>> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, std::vector<E>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error(std::string("expected a list, found ") + detail::JsonKind(j));
            return false;
        }
        std::vector<E> values(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            ok = FieldCodec<E>::Read(j[i], values[i], ctx) && ok;
        }
        if (ok) out = std::move(values);
        return ok;
    }
};

// A value that may stay unset: null clears it, anything else is read as T.
template <class T>
struct FieldCodec<std::optional<T>, std::enable_if_t<FieldCodec<T>::supported>> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, std::optional<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value = out.value_or(T{});
        if (!FieldCodec<T>::Read(j, value, ctx)) return false;
        out = std::move(value);
        return true;
    }
};

// A configuration asset: a path under assets/configs/ (no extension), an inline object,
// or null.
template <class C>
struct FieldCodec<std::shared_ptr<C>, std::enable_if_t<std::is_base_of_v<ConfigAsset, C>>> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, std::shared_ptr<C>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        auto config = ctx.LoadConfig(j, typeid(C));
        if (!config) return false;
        out = std::dynamic_pointer_cast<C>(config);
        return out != nullptr;
    }
};

// A template: a resource path (assets/resources/<path>.json), loaded when first used.
template <class T>
struct FieldCodec<PrefabRef<T>> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, PrefabRef<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) {
            ctx.Error(std::string("expected a resource path, found ") + detail::JsonKind(j));
            return false;
        }
        if (!ctx.CheckResourcePath(j.get<std::string>())) return false;
        out = PrefabRef<T>(j.get<std::string>());
        return true;
    }
};

}  // namespace engine
