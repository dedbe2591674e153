/*
 * Picks the JSON conversion of a field's value at compile time from its C++ type, so
 * FieldsContainer can save and load any supported type with the same code. The primary template is
 * declared but not defined: a container of another value type needs its own specialisation before
 * its JSON methods compile.
 */
#pragma once
#include <cstdint>
#include <string>

#include "packages/savesystem/Runtime/Base/SaveJson.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

// How the value of a saved field is written and read.
template <class T>
struct FieldValueJson;

template <>
struct FieldValueJson<int32_t> {
    using SaveJson = savesystem::Runtime::Base::SaveJson;
    static savesystem::Runtime::Base::Json Write(int32_t v) { return v; }
    // The path is handed on with the value so that the reader knows which member of the file it is
    // converting.
    static int32_t Read(const savesystem::Runtime::Base::Json& j, const std::string& path) {
        return SaveJson::ReadInt32(j, path);
    }
};

template <>
struct FieldValueJson<float> {
    using SaveJson = savesystem::Runtime::Base::SaveJson;
    // Floats use the SaveJson pair in both directions, as PlayerData does for its level progress.
    static savesystem::Runtime::Base::Json Write(float v) { return SaveJson::WriteFloat(v); }
    static float Read(const savesystem::Runtime::Base::Json& j, const std::string& path) {
        return SaveJson::ReadFloat(j, path);
    }
};

template <>
struct FieldValueJson<bool> {
    using SaveJson = savesystem::Runtime::Base::SaveJson;
    static savesystem::Runtime::Base::Json Write(bool v) { return v; }
    static bool Read(const savesystem::Runtime::Base::Json& j, const std::string& path) {
        return SaveJson::ReadBool(j, path);
    }
};

template <>
struct FieldValueJson<std::string> {
    using SaveJson = savesystem::Runtime::Base::SaveJson;
    static savesystem::Runtime::Base::Json Write(const std::string& v) { return v; }
    // A null string reads as empty: a string field has no "none".
    static std::string Read(const savesystem::Runtime::Base::Json& j, const std::string& path) {
        // A null therefore does not survive a round trip: it loads as "" and the next save writes
        // "".
        return SaveJson::ReadNullableString(j, path).value_or(std::string());
    }
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
