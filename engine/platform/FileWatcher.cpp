#include "engine/platform/FileWatcher.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Everything that can leave a different file behind: a write (closed or still open), a
// file moved in or out, created, deleted, or touched.
constexpr uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE |
                                   IN_DELETE | IN_ATTRIB | IN_MOVE_SELF;

// The browser build has no inotify (its file system lives in memory): every file is polled.
#if defined(__EMSCRIPTEN__)
int InotifyInit() {
    errno = ENOSYS;
    return -1;
}
int InotifyAddWatch(int, const char*, uint32_t) {
    return -1;
}
void InotifyRemoveWatch(int, int) {}
#else
int InotifyInit() {
    return ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}
int InotifyAddWatch(int fd, const char* folder, uint32_t events) {
    return ::inotify_add_watch(fd, folder, events);
}
void InotifyRemoveWatch(int fd, int watch) {
    ::inotify_rm_watch(fd, watch);
}
#endif

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

bool FileWatcher::Status::operator==(const Status& other) const {
    if (exists != other.exists) return false;
    if (!exists) return true;
    return SameTime(modified, other.modified) && SameTime(changed, other.changed) && size == other.size &&
           inode == other.inode && device == other.device;
}

FileWatcher::FileWatcher(Mode mode) {
    if (mode != Mode::Notify) return;
    _fd = InotifyInit();
    if (_fd < 0) Log::Warning("File watching polls: inotify is unavailable ({})", std::strerror(errno));
}

FileWatcher::~FileWatcher() {
    if (_fd >= 0) ::close(_fd);  // closing drops every watch
}

FileWatcher::Status FileWatcher::StatusOf(const std::filesystem::path& file) {
    struct stat st {};
    Status status;
    if (::stat(file.c_str(), &st) != 0) return status;
    status.exists = true;
    status.modified = st.st_mtim;
    status.changed = st.st_ctim;
    status.size = st.st_size;
    status.inode = st.st_ino;
    status.device = st.st_dev;
    return status;
}

void FileWatcher::SetFiles(const std::vector<std::filesystem::path>& files) {
    ReadEvents();  // what happened to files kept so far stays theirs
    std::vector<Watched> next;
    for (const auto& given : files) {
        const std::filesystem::path file = std::filesystem::absolute(given).lexically_normal();
        if (std::any_of(next.begin(), next.end(), [&](const Watched& w) { return w.file == file; })) continue;
        auto kept =
            std::find_if(_watched.begin(), _watched.end(), [&](const Watched& w) { return w.file == file; });
        if (kept != _watched.end()) {
            next.push_back(std::move(*kept));
            continue;
        }
        Watched watched;
        watched.file = file;
        watched.folder = file.parent_path().string();
        watched.name = file.filename().string();
        watched.status = StatusOf(file);
        next.push_back(std::move(watched));
    }
    _watched = std::move(next);
    _paths.clear();
    for (const Watched& w : _watched) _paths.push_back(w.file);
    WatchFolders();
}

// One inotify watch per folder that holds a watched file; folders no longer needed are let go.
void FileWatcher::WatchFolders() {
    if (_fd < 0) return;
    std::vector<Folder> kept;
    for (Watched& w : _watched) {
        auto folder =
            std::find_if(kept.begin(), kept.end(), [&](const Folder& f) { return f.path == w.folder; });
        if (folder == kept.end()) {
            auto old = std::find_if(_folders.begin(), _folders.end(),
                                    [&](const Folder& f) { return f.path == w.folder; });
            int watch = -1;
            if (old != _folders.end()) {
                watch = old->watch;
                _folders.erase(old);
            }
            // A folder that could not be watched before may exist now.
            if (watch < 0) watch = InotifyAddWatch(_fd, w.folder.c_str(), kFolderEvents);
            folder = kept.insert(kept.end(), Folder{w.folder, watch});
        }
        // A polled file that becomes watched must not lose a change not yet looked at.
        if (w.watch < 0 && folder->watch >= 0 && !(StatusOf(w.file) == w.status)) w.changed = true;
        w.watch = folder->watch;
    }
    for (const Folder& unused : _folders)
        if (unused.watch >= 0) InotifyRemoveWatch(_fd, unused.watch);
    _folders = std::move(kept);
}

// The folder of this watch went away or moved: its files are polled from now on.
void FileWatcher::StopWatching(int watch) {
    for (Watched& w : _watched) {
        if (w.watch != watch) continue;
        w.watch = -1;
        w.changed = true;
    }
    for (Folder& f : _folders)
        if (f.watch == watch) f.watch = -1;
}

void FileWatcher::ReadEvents() {
    if (_fd < 0) return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(_fd, buffer, sizeof buffer);
        if (length <= 0) return;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: anything may have changed.
                for (Watched& w : _watched)
                    if (w.watch >= 0) w.changed = true;
                continue;
            }
            if (event->mask & (IN_IGNORED | IN_MOVE_SELF)) {
                if (event->mask & IN_MOVE_SELF) InotifyRemoveWatch(_fd, event->wd);
                StopWatching(event->wd);
                continue;
            }
            if (event->len == 0) continue;
            const std::string name(event->name);
            for (Watched& w : _watched)
                if (w.watch == event->wd && w.name == name) w.changed = true;
        }
    }
}

std::vector<std::filesystem::path> FileWatcher::TakeChanges() {
    ReadEvents();
    std::vector<std::filesystem::path> changes;
    for (Watched& w : _watched) {
        if (w.watch < 0) {
            Status now = StatusOf(w.file);
            if (!(now == w.status)) w.changed = true;
            w.status = now;
        }
        if (!w.changed) continue;
        w.changed = false;
        changes.push_back(w.file);
    }
    return changes;
}

}  // namespace engine
