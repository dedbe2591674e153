/*
 * Keeps the registered records in memory and pairs each with a file in the save folder. Register
 * creates a record and loads its file, using defaults when the file is absent or unreadable. Save
 * and ResetProgress both end in Commit, which changes the files as one save point guarded by a
 * marker, while Write is the single-file route used during loading. An interrupted save point is
 * dealt with before the first load and again before a commit stages anything. An entry's writable
 * flag keeps Commit away from a file that must stay as it is.
 */
#include "packages/savesystem/Runtime/Base/DataContainer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "packages/savesystem/Runtime/Base/AtomicFile.h"
#include "packages/savesystem/Runtime/Base/SavePointJournal.h"

namespace com::velmoor::savesystem::Runtime::Base {
namespace fs = std::filesystem;

fs::path DataContainer::SaveLocation() {
    return engine::Application::persistentDataPath() / "Saves";
}

fs::path DataContainer::PathFor(const SaveableBase& record) {
    return SaveLocation() / (record.ClassName() + FileExtension());
}

SaveableBase* DataContainer::Find(std::type_index type) const {
    for (const auto& entry : _registeredSaveable)
        if (entry.type == type) return entry.record.get();
    return nullptr;
}

SaveableBase& DataContainer::Register(std::type_index type, const Factory& create, Reset reset) {
    // This must come before the first Load, or records could be read from a half-replaced set of
    // files. The result can be ignored here because Commit checks again before it writes.
    if (!_interruptedSaveChecked) {
        _interruptedSaveChecked = true;
        FinishInterruptedSave();
    }
    Registered& entry = _registeredSaveable.emplace_back(Registered{type, create(), reset});
    Load(entry, create);
    // Load may have replaced the object in entry.record, so the reference is taken only now.
    return *entry.record;
}

void DataContainer::Load(Registered& entry, const Factory& create) {
    const fs::path path = PathFor(*entry.record);
    std::error_code ec;
    // Only true absence counts as a first run. A dangling link, or a status that cannot be read,
    // is not not_found and goes on to the read, whose failure is handled below.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
        CreateWithDefaults(entry);
        return;
    }
    // Defaults go in first, so whatever PopulateFrom leaves alone still has a value.
    entry.record->InitDefaultData();
    try {
        const std::string text = AtomicFile::Read(path);
        if (text.size() >= kLargeSave)
            engine::Log::Info("Reading save file \"{}\" of {:.1f} MB", path.string(), text.size() / 1e6);
        entry.record->PopulateFrom(text);
    } catch (const engine::JsonParseStopped&) {
        // Quitting: the record is not what the file holds, so the file must not be written
        // over by the save at quit.
        entry.record = create();
        entry.record->InitDefaultData();
        entry.writable = false;
        // Makes Commit skip this entry silently, since the file is not known to be bad and the
        // unreadable-original warning would be wrong.
        entry.loadStopped = true;
        engine::Log::Info("Stopped reading save file \"{}\": the game is quitting; the file is left as it is",
                          path.string());
    } catch (const std::exception& e) {
        SetAsideBadFile(entry, create, e.what());
    }
}

void DataContainer::CreateWithDefaults(Registered& entry) {
    entry.record->InitDefaultData();
    Write(*entry.record);
}

// Replaces the record with defaults and moves the bad file out of the way, so that later saves can
// use its path without destroying the player's old data.
void DataContainer::SetAsideBadFile(Registered& entry, const Factory& create, const std::string& reason) {
    const fs::path path = PathFor(*entry.record);
    // The failed read may have filled part of the record; nobody holds it yet.
    entry.record = create();
    entry.record->InitDefaultData();
    if (readOnly()) {
        engine::Log::Error(
            "Save file \"{}\" is unreadable ({}); default values are used and the file is left as it is",
            path.string(), reason);
        return;
    }

    const std::string base = path.string() + ".corrupt-" + std::to_string(engine::WallClock::UtcNowSeconds());
    fs::path aside = base;
    std::error_code ec;
    // A rename would silently replace an existing file, so a free name is sought first. The number
    // is added to base each time: if ".corrupt-100" is taken, ".corrupt-100-1" is tried, then
    // ".corrupt-100-2".
    for (int n = 1; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n)
        aside = base + "-" + std::to_string(n);

    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        entry.writable = false;
        engine::Log::Error(
            "Save file \"{}\" is unreadable ({}) and could not be kept aside ({}); default values are "
            "used and the file will not be overwritten",
            path.string(), reason, std::generic_category().message(errno));
        return;
    }
    engine::Log::Error("Save file \"{}\" is unreadable ({}); kept it as \"{}\" and using default values",
                       path.string(), reason, aside.filename().string());
    // Reported for the rename itself, because the Write below reports only when it succeeds.
    engine::PersistentDataWritten();
    Write(*entry.record);
}

// Writes one record outside any save point. Failures are logged and returned, not thrown, so a
// full disk does not stop loading; a read-only run counts as success.
bool DataContainer::Write(const SaveableBase& record) {
    if (readOnly()) return true;
    const fs::path path = PathFor(record);
    try {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            throw std::runtime_error("Cannot create folder \"" + path.parent_path().string() +
                                     "\": " + ec.message());
        AtomicFile::Write(path, record.SerializeData());
        engine::PersistentDataWritten();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Failed to write save file \"{}\": {}", path.string(), e.what());
        return false;
    }
}

// Returns true when nothing stands in the way of a new save. False means the marker still needs
// its staged files, which a new save would overwrite because temporary names are fixed per record.
bool DataContainer::FinishInterruptedSave() {
    const SavePointJournal journal(SaveLocation());
    if (!readOnly()) return journal.Recover() != SavePointJournal::Outcome::Unfinished;
    if (journal.Pending())
        engine::Log::Warning(
            "An interrupted save is pending in \"{}\"; this read-only run leaves it to the next",
            SaveLocation().string());
    return true;
}

bool DataContainer::ResetProgress() {
    for (auto& entry : _registeredSaveable) {
        if (!entry.record->HoldsProgress()) continue;
        // A bad file that could not be kept aside stays untouched, as at every save: it
        // reads as the defaults anyway.
        entry.reset(*entry.record);
    }
    // In a read-only run the reset lasts only in memory: Save logs that nothing was written, and
    // no file is listed for removal.
    if (readOnly()) return Save();
    // A record not registered in this run cannot be reset in memory. Its file is deleted in the
    // same save point, or old progress would return when it is registered later.
    const std::vector<std::string> removals = UnregisteredRecordFiles();
    engine::Log::Info("Progress was reset");
    return Commit(removals);
}

std::vector<std::string> DataContainer::UnregisteredRecordFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder sets ec and ends the loop, giving a list that may be empty or
    // short but no exception.
    for (fs::directory_iterator it(SaveLocation(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!SavePointJournal::IsRecordFileName(name) || !it->is_regular_file(ec)) continue;
        const bool registered =
            std::any_of(_registeredSaveable.begin(), _registeredSaveable.end(),
                        [&](const auto& e) { return PathFor(*e.record).filename() == name; });
        if (!registered) names.push_back(name);
    }
    std::sort(names.begin(), names.end());  // the marker lists them the same way every time
    return names;
}

bool DataContainer::Save() {
    return Commit({});
}

// Saves the writable records and deletes the files in removals as one unit. The order matters:
// stage, write the marker, rename, delete, flush the folder, remove the marker. With writable
// records A and B, an unwritable C and a removal D, staged holds A and B, and the marker lists A,
// B and D.
bool DataContainer::Commit(const std::vector<std::string>& removals) {
    if (readOnly()) {
        engine::Log::Info("Saves are read-only in this run; no save file was written");
        return true;
    }
    if (!FinishInterruptedSave()) {
        engine::Log::Error(
            "Progress was not saved (an interrupted save could not be finished); the save "
            "files keep the previous save");
        return false;
    }
    // Stage every record, then write the marker that makes them one save point, then rename.
    std::vector<SavePointJournal::Entry> staged;
    const SavePointJournal journal(SaveLocation());
    try {
        for (const auto& entry : _registeredSaveable) {
            if (!entry.writable) {
                if (!entry.loadStopped)
                    engine::Log::Warning(
                        "Save file \"{}\" was not written: its unreadable original is kept in place",
                        PathFor(*entry.record).string());
                continue;
            }
            const fs::path path = PathFor(*entry.record);
            // Serialized once, so the staged file, the marker and CommitWrite all get the same
            // text.
            SavePointJournal::Entry next{path.filename().string(), entry.record->SerializeData()};
            std::error_code ec;
            fs::create_directories(path.parent_path(), ec);
            if (ec)
                throw std::runtime_error("Cannot create folder \"" + path.parent_path().string() +
                                         "\": " + ec.message());
            AtomicFile::StageWrite(path, next.text);
            // Added only after staging succeeded; StageWrite deletes its own temporary file when
            // it fails, so the handler below discards just the finished ones.
            staged.push_back(std::move(next));
        }
        std::vector<SavePointJournal::Entry> marked = staged;
        // A removal has no text; the true flag tells it apart from a record whose text is empty.
        for (const std::string& name : removals) marked.push_back({name, {}, true});
        if (!marked.empty()) journal.Write(marked);
    } catch (const std::exception& e) {
        // No save file has been renamed or deleted yet, so dropping the staged files is enough to
        // give up this attempt.
        for (const auto& s : staged) AtomicFile::DiscardWrite(SaveLocation() / s.fileName);
        engine::Log::Error("Progress was not saved ({}); the save files keep the previous save", e.what());
        return false;
    }
    // Nothing was registered or writable and nothing is to be deleted, so no marker was written
    // and there is nothing to finish.
    if (staged.empty() && removals.empty()) return true;
    // The save point is made: a rename that fails now leaves the marker and the rest of the
    // staged files, and the next save (or start) finishes them before anything else.
    for (const auto& s : staged) {
        try {
            AtomicFile::CommitWrite(SaveLocation() / s.fileName, s.text);
        } catch (const std::exception& e) {
            engine::Log::Error(
                "Progress was saved only in part ({}); the rest is put in place at the next save", e.what());
            // Earlier renames in this loop may already have changed files, so the change is
            // reported even though the save returns false.
            engine::PersistentDataWritten();
            return false;
        }
    }
    for (const std::string& name : removals) {
        const fs::path path = SaveLocation() / name;
        // A file that is already gone counts as removed.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            engine::Log::Error(
                "Progress was saved only in part (cannot remove \"{}\": {}); the rest is done at "
                "the next save",
                path.string(), std::generic_category().message(errno));
            engine::PersistentDataWritten();
            return false;
        }
    }
    try {
        // The renames and deletions must be durable before the marker goes. Otherwise a power loss
        // could bring back some old files with no marker left to complete the set.
        AtomicFile::FlushFolder(SaveLocation());
        journal.Remove();
    } catch (const std::exception& e) {
        // The save files are the new save; a marker left behind is removed at the next save.
        engine::Log::Warning("{}", e.what());
    }
    engine::PersistentDataWritten();
    return true;
}

}  // namespace com::velmoor::savesystem::Runtime::Base
