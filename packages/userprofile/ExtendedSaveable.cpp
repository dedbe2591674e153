/*
 * Saves and loads the four field containers of a record. Each container is written twice, under a
 * lower-case key and a capitalised mirror, and both spellings lead back to the same container on
 * load. The work is split into protected steps so that a derived record such as PlayerData can
 * place its own members between them.
 */
#include "packages/userprofile/ExtendedSaveable.h"

namespace com::velmoor::userprofile {
using savesystem::Runtime::Base::Json;
using savesystem::Runtime::Base::SaveJson;
using namespace Runtime::Base::Fields;

// All four containers are created up front because the accessors and the JSON methods dereference
// them without a null check.
ExtendedSaveable::ExtendedSaveable()
    : _intFields(std::make_unique<IntFieldsContainer>()),
      _floatFields(std::make_unique<FloatFieldsContainer>()),
      _booleanFields(std::make_unique<BooleanFieldsContainer>()),
      _stringFields(std::make_unique<StringFieldsContainer>()) {}

void ExtendedSaveable::WriteFieldContainers(Json& object) const {
    object["intFields"] = _intFields->ToJson();
    object["floatFields"] = _floatFields->ToJson();
    object["booleanFields"] = _booleanFields->ToJson();
    object["stringFields"] = _stringFields->ToJson();
}

void ExtendedSaveable::WriteFieldContainerMirrors(Json& object) const {
    object["IntFields"] = _intFields->ToJson();
    object["FloatFields"] = _floatFields->ToJson();
    object["BooleanFields"] = _booleanFields->ToJson();
    object["StringFields"] = _stringFields->ToJson();
}

bool ExtendedSaveable::ReadFieldContainer(std::string_view key, const Json& value, const std::string& path) {
    // A file holding both spellings populates the container twice, so a field that already exists
    // raises OnValueChanged once for each.
    if (key == "intFields" || key == "IntFields")
        _intFields->Populate(value, path);
    else if (key == "floatFields" || key == "FloatFields")
        _floatFields->Populate(value, path);
    else if (key == "booleanFields" || key == "BooleanFields")
        _booleanFields->Populate(value, path);
    else if (key == "stringFields" || key == "StringFields")
        _stringFields->Populate(value, path);
    else
        return false;
    return true;
}

void ExtendedSaveable::WriteMembers(Json& object) const {
    WriteFieldContainers(object);
    WriteFieldContainerMirrors(object);
}

void ExtendedSaveable::ReadMembers(const Json& object) {
    // The result is ignored, so a key that matches no container, "$type" among them, is skipped.
    for (const auto& [key, value] : object.items()) ReadFieldContainer(key, value, SaveJson::Child("", key));
}

}  // namespace com::velmoor::userprofile
