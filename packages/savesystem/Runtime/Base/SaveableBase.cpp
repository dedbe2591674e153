/*
 * Wraps a record's members in an object carrying its type tag when saving, and checks that tag
 * before the derived class reads the object back.
 */
#include "packages/savesystem/Runtime/Base/SaveableBase.h"

namespace com::velmoor::savesystem::Runtime::Base {

std::string SaveableBase::SerializeData() const {
    return SaveJson::Dump(ToJson());
}

Json SaveableBase::ToJson() const {
    Json object = SaveJson::TaggedObject(TypeTag());
    WriteMembers(object);
    return object;
}

void SaveableBase::PopulateFrom(std::string_view text) {
    Json root = SaveJson::Parse(text);
    SaveJson::ExpectObject(root, TypeTag(), "");
    ReadMembers(root);
}

std::string SaveableBase::ClassName() const {
    std::string_view tag = TypeTag();
    // For "a.b.PlayerData, mod" the cut at the comma leaves "a.b.PlayerData" and the last dot then
    // gives "PlayerData"; without a comma the whole tag is kept.
    std::string_view fullName = tag.substr(0, tag.find(','));
    auto dot = fullName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

}  // namespace com::velmoor::savesystem::Runtime::Base
