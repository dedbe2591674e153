#pragma once
#include <string>
#include <string_view>

#include "packages/savesystem/Runtime/Base/SaveJson.h"

namespace com::velmoor::savesystem::Runtime::Base {

// A persistent record: one object per class, kept in its own file by DataContainer.
// A record states its type tag and how its members map to JSON; the base class owns the
// file format around them.
class SaveableBase {
public:
    virtual ~SaveableBase() = default;

    // Sets the record's default values; runs before a file is read into it, so members a
    // file lacks keep these.
    virtual void InitDefaultData() {}

    // The record as the text of its file.
    std::string SerializeData() const;
    // Fills this record from the text of its file. Members present overwrite, missing ones
    // keep their values, unknown ones are ignored. Throws SaveFormatError when the text is
    // not JSON or does not fit the record; the record may then be partly filled.
    void PopulateFrom(std::string_view text);

    // Whether the record is part of the player's progress, which a progress reset clears.
    // Records are, unless they say otherwise: the settings, and what is not the player's.
    virtual bool HoldsProgress() const { return true; }

    // "full.Name, module" of the record's class.
    virtual std::string_view TypeTag() const = 0;
    // The class name without namespace: the file is named after it.
    std::string ClassName() const;

    Json ToJson() const;

protected:
    SaveableBase() = default;
    SaveableBase(const SaveableBase&) = default;
    SaveableBase& operator=(const SaveableBase&) = default;

    // Adds the record's members after "$type".
    virtual void WriteMembers(Json& object) const = 0;
    // Reads the members of an object already checked to carry this record's tag.
    virtual void ReadMembers(const Json& object) = 0;
};

}  // namespace com::velmoor::savesystem::Runtime::Base
