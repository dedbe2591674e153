#pragma once
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "tests/support/TestPaths.h"

namespace savetest {

inline std::filesystem::path SavesDir() {
    return engine::Application::persistentDataPath() / "Saves";
}

inline std::string ReadText(const std::filesystem::path& path) {
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    // An output stream does not create missing folders, so they must exist before the file is
    // opened.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A golden save file from tests/data/saves.
inline std::string Golden(const std::string& name) {
    return ReadText(std::filesystem::path(testsupport::TestDataDir()) / "saves" / name);
}

// A legal UserInventory.sav with 120 coins and items more items: large saves are made at
// test time, never checked in.
inline std::string LargeInventory(int items) {
    std::string text = Golden("UserInventory.120coins.sav");
    std::string more;
    for (int i = 0; i < items; ++i)
        more += ",\n    \"item_" + std::to_string(i) + "\": " + std::to_string(i % 1000);
    text.insert(text.find("\"Coins\": 120") + std::string("\"Coins\": 120").size(), more);
    return text;
}

// Makes a folder unwritable for the test's lifetime: by its mode, or, for root (which
// ignores modes), by the immutable flag. ok() is false when neither is possible here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : _folder(std::move(folder)) {
        if (::geteuid() != 0) {
            _ok = ::chmod(_folder.c_str(), 0555) == 0;
            return;
        }
        _fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (_fd >= 0 && ::ioctl(_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flags as first read are kept, so Restore can put them back without the immutable
            // bit.
            _flags = flags;
            flags |= FS_IMMUTABLE_FL;
            _ok = ::ioctl(_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~ReadOnlyFolder() { Restore(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return _ok; }
    void Restore() {
        if (_ok && ::geteuid() != 0) ::chmod(_folder.c_str(), 0755);
        if (_ok && _fd >= 0) ::ioctl(_fd, FS_IOC_SETFLAGS, &_flags);
        if (_fd >= 0) ::close(_fd);
        // Clearing both members makes a second call do nothing, so the destructor may follow an
        // explicit Restore.
        _fd = -1;
        _ok = false;
    }

private:
    std::filesystem::path _folder;
    int _fd = -1;
    int _flags = 0;
    bool _ok = false;
};

}  // namespace savetest
