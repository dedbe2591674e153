#include "packages/savesystem/Runtime/Base/DataContainer.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "packages/savesystem/Runtime/Base/AtomicFile.h"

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

SaveableBase& DataContainer::Register(std::type_index type, const Factory& create) {
    Registered& entry = _registeredSaveable.emplace_back(Registered{type, create()});
    Load(entry, create);
    return *entry.record;
}

void DataContainer::Load(Registered& entry, const Factory& create) {
    const fs::path path = PathFor(*entry.record);
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
        CreateWithDefaults(entry);
        return;
    }
    entry.record->InitDefaultData();
    try {
        entry.record->PopulateFrom(AtomicFile::Read(path));
    } catch (const std::exception& e) {
        SetAsideBadFile(entry, create, e.what());
    }
}

void DataContainer::CreateWithDefaults(Registered& entry) {
    entry.record->InitDefaultData();
    Write(*entry.record);
}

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
    engine::PersistentDataWritten();
    Write(*entry.record);
}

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

bool DataContainer::Save() {
    if (readOnly()) {
        engine::Log::Info("Saves are read-only in this run; no save file was written");
        return true;
    }
    struct Staged {
        fs::path path;
        std::string text;
    };
    std::vector<Staged> staged;
    try {
        for (const auto& entry : _registeredSaveable) {
            if (!entry.writable) {
                engine::Log::Warning(
                    "Save file \"{}\" was not written: its unreadable original is kept in place",
                    PathFor(*entry.record).string());
                continue;
            }
            Staged next{PathFor(*entry.record), entry.record->SerializeData()};
            std::error_code ec;
            fs::create_directories(next.path.parent_path(), ec);
            if (ec)
                throw std::runtime_error("Cannot create folder \"" + next.path.parent_path().string() +
                                         "\": " + ec.message());
            AtomicFile::StageWrite(next.path, next.text);
            staged.push_back(std::move(next));
        }
    } catch (const std::exception& e) {
        for (const Staged& s : staged) AtomicFile::DiscardWrite(s.path);
        engine::Log::Error("Progress was not saved ({}); the save files keep the previous save", e.what());
        return false;
    }
    // Renames need no space and seldom fail; one that does is logged and the rest go on,
    // since the files renamed before it are already the new save.
    bool replacedAll = true;
    for (const Staged& s : staged) {
        try {
            AtomicFile::CommitWrite(s.path, s.text);
        } catch (const std::exception& e) {
            engine::Log::Error("Failed to write save file \"{}\": {}", s.path.string(), e.what());
            replacedAll = false;
        }
    }
    if (!staged.empty()) {
        try {
            AtomicFile::FlushFolder(staged.front().path.parent_path());
        } catch (const std::exception& e) {
            engine::Log::Warning("{}", e.what());
        }
        engine::PersistentDataWritten();
    }
    return replacedAll;
}

}  // namespace com::velmoor::savesystem::Runtime::Base
