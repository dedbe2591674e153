#pragma once
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Tells which of a set of files changed on disk. On Linux it listens to inotify on the
// files' folders, which also sees an editor that saves by writing a new file and renaming
// it over the old one. A file whose folder cannot be watched, or every file when polling
// is asked for, is compared by its status (modification and change times, size, inode) at
// each look instead. Looking never blocks.
class FileWatcher {
public:
    enum class Mode { Notify, Polling };

    explicit FileWatcher(Mode mode = Mode::Notify);
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Watches exactly these files from now on. A file watched already keeps what was seen
    // of it; a file may not exist yet (its creation is a change).
    void SetFiles(const std::vector<std::filesystem::path>& files);
    const std::vector<std::filesystem::path>& files() const { return _paths; }
    // False when inotify is unavailable or polling was asked for.
    bool notifies() const { return _fd >= 0; }

    // The watched files that were written, replaced, created or removed since the last
    // call, each once, in the order SetFiles gave them.
    std::vector<std::filesystem::path> TakeChanges();

private:
    struct Status {
        bool exists = false;
        timespec modified{};
        timespec changed{};
        off_t size = 0;
        ino_t inode = 0;
        dev_t device = 0;
        bool operator==(const Status& other) const;
    };
    struct Watched {
        std::filesystem::path file;
        std::string folder;
        std::string name;
        int watch = -1;  // the folder's inotify watch; -1 when the file is polled
        Status status;
        bool changed = false;
    };
    struct Folder {
        std::string path;
        int watch;
    };

    static Status StatusOf(const std::filesystem::path& file);
    void ReadEvents();
    void WatchFolders();
    void StopWatching(int watch);

    int _fd = -1;
    std::vector<Watched> _watched;
    std::vector<std::filesystem::path> _paths;
    std::vector<Folder> _folders;
};

}  // namespace engine
