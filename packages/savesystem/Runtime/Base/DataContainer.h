#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "packages/savesystem/Runtime/Base/SaveableBase.h"

namespace com::velmoor::savesystem::Runtime::Base {

// The registry of saved records: one live object per record class, loaded from (or
// created as) "<persistent data>/Saves/<ClassName>.sav" on its first request and written
// back by Save(). Records stay registered, in request order, for the whole run.
//
// Files are replaced atomically. A file that cannot be read or does not fit its record is
// kept beside it as "<name>.sav.corrupt-<unix time>", logged, and the record starts from
// its defaults. A save is one save point: its records are all replaced or none is (coins
// paid with a level must not reach the disk without it), and a failed one is logged.
class DataContainer {
public:
    // A read-only container loads the records but never creates, writes, moves or replaces
    // a file: development runs leave the player's saves exactly as they found them.
    enum class Access { ReadWrite, ReadOnly };

    DataContainer() = default;
    explicit DataContainer(Access access) : _access(access) {}
    DataContainer(const DataContainer&) = delete;
    DataContainer& operator=(const DataContainer&) = delete;

    // The record of class T, created and loaded on the first request; the same object on
    // every later one.
    template <class T>
    T& Get() {
        static_assert(std::is_base_of_v<SaveableBase, T>, "a saved record derives from SaveableBase");
        static_assert(std::is_default_constructible_v<T>, "a saved record needs a parameterless constructor");
        static_assert(std::is_move_assignable_v<T>, "a saved record can be reset to its defaults in place");
        if (SaveableBase* record = Find(typeid(T))) return static_cast<T&>(*record);
        return static_cast<T&>(Register(
            typeid(T), [] { return std::make_unique<T>(); },
            [](SaveableBase& live) {
                T defaults;
                defaults.InitDefaultData();
                static_cast<T&>(live) = std::move(defaults);
            }));
    }

    // Writes every registered record to its file, in registration order (nothing when
    // read-only): every temporary file first, then, only if all of them were written, a
    // commit marker, then the renames (see SavePointJournal). False when the save failed and the files keep
    // the previous save; the next Save tries again with what is in memory then.
    bool Save();
    bool readOnly() const { return _access == Access::ReadOnly; }

    // Puts every registered record that holds progress back to its defaults, in memory and
    // on disk, as one save point with the rest (the settings are written as they are), and
    // removes in the same save point the record files no one asked for in this run (a
    // record requested later starts from its defaults): the files show the whole reset or
    // none of it. The records that are no progress are requested at start, so theirs are
    // never among them. False when the save failed; memory is reset either way, and the
    // files of unrequested records stay until a reset that works.
    bool ResetProgress();

    // Where a record's file lives.
    static std::filesystem::path PathFor(const SaveableBase& record);

private:
    using Factory = std::function<std::unique_ptr<SaveableBase>()>;
    // Gives a live record its defaults in place: clients keep their references to it.
    using Reset = void (*)(SaveableBase&);
    struct Registered {
        std::type_index type;
        std::unique_ptr<SaveableBase> record;
        Reset reset = nullptr;
        // False when a bad file could not be moved aside, or its reading stopped because the
        // game is quitting: writing would destroy it.
        bool writable = true;
        bool loadStopped = false;
    };

    static std::filesystem::path SaveLocation();
    static const char* FileExtension() { return ".sav"; }
    // Files from this size on take a noticeable time to read, and the log says so first.
    static constexpr size_t kLargeSave = 1u << 20;

    SaveableBase* Find(std::type_index type) const;
    SaveableBase& Register(std::type_index type, const Factory& create, Reset reset);
    void Load(Registered& entry, const Factory& create);
    void CreateWithDefaults(Registered& entry);
    void SetAsideBadFile(Registered& entry, const Factory& create, const std::string& reason);
    // Rolls forward or drops what a save interrupted between its steps left on disk (see
    // SavePointJournal); a read-only container only warns. False when it could not finish.
    bool FinishInterruptedSave();
    // Writes one record; false (and an error line) when it could not.
    bool Write(const SaveableBase& record);
    // Save, also removing the record files named (as part of the save point).
    bool Commit(const std::vector<std::string>& removals);
    // The record files in the folder that no registered record owns.
    std::vector<std::string> UnregisteredRecordFiles() const;

    std::vector<Registered> _registeredSaveable;
    Access _access = Access::ReadWrite;
    bool _interruptedSaveChecked = false;
};

}  // namespace com::velmoor::savesystem::Runtime::Base
