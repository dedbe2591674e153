#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace com::velmoor::savesystem::Runtime::Base {

// The commit marker that makes the records of one save point replace their files together.
//
// A save stages every record as "<name>.sav.tmp" (written and flushed), then writes this
// marker, "SavePoint.journal" in the same folder, listing each staged file with its size and
// checksum. From the moment the marker is on disk the save point counts as made: the staged
// files are renamed over their records one by one and the marker is removed last. If the
// process dies between two renames, Recover() at the next start (or before the next save)
// finishes them from the marker. A marker that is incomplete or does not describe the staged
// files stands for no save point: the staged files are dropped and the records keep the
// previous save. A save point may also remove record files (a line "Name.sav remove"):
// after its renames, as part of it, so a roll-forward removes them too.
//
// The marker is outside input like any file we read: read with a size limit, a regular file
// only, and every name in it a plain record file name ("PlayerData.sav"), never a path.
class SavePointJournal {
public:
    struct Entry {
        std::string fileName;  // "PlayerData.sav"
        std::string text;      // what was staged for it
        // The save point removes the file instead (a record back to its defaults that no
        // one in this run asked for); nothing is staged for it.
        bool remove = false;
    };

    explicit SavePointJournal(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Writes the marker for entries, atomically and flushed. Throws std::runtime_error.
    void Write(const std::vector<Entry>& entries) const;
    // Removes the marker once every staged file was renamed. Throws std::runtime_error.
    void Remove() const;

    // What Recover did, for the caller's log and for tests.
    enum class Outcome { NothingPending, RolledForward, Discarded, Unfinished };
    // Finishes or drops whatever an interrupted save left (staged files without a marker
    // included); logs what it did. Unfinished: a
    // staged file could not be renamed, so the marker and that file are kept for next time.
    Outcome Recover() const;
    // True when a marker is in the folder (whatever its state).
    bool Pending() const;

    std::filesystem::path MarkerPath() const { return _folder / kMarkerName; }
    // A name a marker may list: letters, digits and '_' before ".sav", at most 64 characters.
    static bool IsRecordFileName(std::string_view name);

    static constexpr const char* kMarkerName = "SavePoint.journal";
    static constexpr std::size_t kMaxEntries = 64;
    static constexpr std::size_t kMaxMarkerBytes = 8u << 10;

private:
    struct Listed {
        std::string fileName;
        std::size_t size = 0;
        std::string checksum;
        bool remove = false;
    };
    // The marker's entries; empty with reason set when it is incomplete or malformed.
    std::vector<Listed> Parse(const std::string& text, std::string& reason) const;
    void DiscardStagedFiles() const;
    // Drops the marker and every staged file, logging why.
    Outcome Drop(const std::string& reason) const;
    // Removes the files the save point removes; false (and an error line) when one stays.
    bool RemoveListed(const std::vector<Listed>& listed) const;

    std::filesystem::path _folder;
};

}  // namespace com::velmoor::savesystem::Runtime::Base
