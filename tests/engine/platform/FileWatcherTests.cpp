// The file watcher through inotify and through its polling fallback, on a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/FileWatcher.h"

using engine::FileWatcher;
namespace fs = std::filesystem;

namespace {

// A folder under the system's temporary directory that exists as long as the object and is deleted
// with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        static int counter = 0;
        // The process id separates test runs going on at once, and the counter separates folders
        // within one process. The remove_all below clears what an earlier process with the same id
        // may have left.
        _path = fs::temp_directory_path() /
                ("lanternfall-watch-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~ScratchFolder() { fs::remove_all(_path); }
    fs::path operator/(const std::string& name) const { return _path / name; }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

void Write(const fs::path& file, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text is in the file before the watcher is asked.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

struct Case {
    const char* name;
    std::function<void(const ScratchFolder&)> change;
    bool changed;  // whether watched.json counts as changed
};

// Every case starts with watched.json holding "{}" and other.json beside it. Contents
// differ in length, so a poll within one tick of the file system's clock still tells.
const Case kCases[] = {
    {"written in place", [](const ScratchFolder& d) { Write(d / "watched.json", "{\"a\": 1}"); }, true},
    {"replaced by a rename, as editors save",
     [](const ScratchFolder& d) {
         // The new text goes to a neighbour that is then renamed over the watched file. The path
         // gets a new inode, so an inotify watch on the old file itself would miss later writes.
         // The temporary name must not be reported either.
         Write(d / ".watched.json.swp", "{\"b\": 22}");
         fs::rename(d / ".watched.json.swp", d / "watched.json");
     },
     true},
    {"removed", [](const ScratchFolder& d) { fs::remove(d / "watched.json"); }, true},
    {"a neighbour written", [](const ScratchFolder& d) { Write(d / "other.json", "{\"c\": 333}"); }, false},
    {"left alone", [](const ScratchFolder&) {}, false},
};

// Runs the whole table in one mode, so both ways of watching are held to the same results. A
// failed ASSERT returns from this function and skips the remaining cases.
void CheckCases(FileWatcher::Mode mode) {
    for (const Case& c : kCases) {
        ScratchFolder dir;
        Write(dir / "watched.json", "{}");
        Write(dir / "other.json", "{}");
        FileWatcher watcher(mode);
        // A path that does not exist yet may be watched. Neither its absence nor the writes made
        // before this call count as changes.
        watcher.SetFiles({dir / "watched.json", dir / "missing.json"});
        ASSERT_TRUE(watcher.TakeChanges().empty()) << c.name;

        c.change(dir);
        const auto changes = watcher.TakeChanges();
        if (c.changed) {
            // Exactly one entry, even where a single save may raise several file system events.
            ASSERT_EQ(changes.size(), 1u) << c.name;
            EXPECT_EQ(changes[0], dir / "watched.json") << c.name;
        } else {
            EXPECT_TRUE(changes.empty()) << c.name;
        }
        // This also empties the list, so the check for the created file below starts from nothing.
        EXPECT_TRUE(watcher.TakeChanges().empty()) << c.name << ": a change is reported once";

        // A file that did not exist is seen when it appears.
        Write(dir / "missing.json", "{\"new\": true}");
        const auto created = watcher.TakeChanges();
        ASSERT_EQ(created.size(), 1u) << c.name;
        EXPECT_EQ(created[0], dir / "missing.json");
    }
}

}  // namespace

// Asks a default watcher whether notification works on this machine and skips if not, since a
// failure would then say nothing about the watcher.
TEST(FileWatcher, NotifiesEveryKindOfChangeToAWatchedFileOnly) {
    FileWatcher probe;
    if (!probe.notifies()) GTEST_SKIP() << "inotify is unavailable here";
    CheckCases(FileWatcher::Mode::Notify);
}

TEST(FileWatcher, PollingFallbackSeesTheSameChanges) {
    FileWatcher polling(FileWatcher::Mode::Polling);
    EXPECT_FALSE(polling.notifies());
    CheckCases(FileWatcher::Mode::Polling);
}

TEST(FileWatcher, NewFileSetKeepsPendingChangesAndDropsFilesNoLongerWatched) {
    for (FileWatcher::Mode mode : {FileWatcher::Mode::Notify, FileWatcher::Mode::Polling}) {
        // Two folders, so the second SetFiles drops a whole folder and not just one file in it.
        ScratchFolder dir, elsewhere;
        Write(dir / "a.json", "{}");
        Write(elsewhere / "b.json", "{}");
        FileWatcher watcher(mode);
        watcher.SetFiles({dir / "a.json", elsewhere / "b.json"});
        Write(dir / "a.json", "{\"a\": 1}");
        Write(elsewhere / "b.json", "{\"b\": 1}");

        // Called with both changes still untaken. The one to a.json must survive because that file
        // stays in the set, while the one to b.json goes with its file. c.json does not exist, so
        // adding it reports nothing.
        watcher.SetFiles({dir / "a.json", dir / "c.json"});
        EXPECT_EQ(watcher.TakeChanges(), std::vector<fs::path>{dir / "a.json"});
        Write(elsewhere / "b.json", "{\"b\": 22}");
        EXPECT_TRUE(watcher.TakeChanges().empty()) << "b.json is no longer watched";
    }
}

// An inotify watch ends with the folder it was set on, and a new folder at the same path does not
// bring it back. The watcher must notice this and poll instead.
TEST(FileWatcher, FolderThatGoesAwayIsPolledFromThenOn) {
    FileWatcher probe;
    if (!probe.notifies()) GTEST_SKIP() << "inotify is unavailable here";
    ScratchFolder dir;
    fs::create_directories(dir / "levels");
    Write(dir / "levels" / "l.json", "{}");
    FileWatcher watcher;
    watcher.SetFiles({dir / "levels" / "l.json"});

    fs::remove_all(dir / "levels");
    // Removing the folder counts as a change to the file. Taking it here keeps it apart from the
    // return of the file, which needs its own report.
    EXPECT_EQ(watcher.TakeChanges(), std::vector<fs::path>{dir / "levels" / "l.json"});
    fs::create_directories(dir / "levels");
    // SetFiles is not called again: the watcher has to find the recreated file by its path alone.
    Write(dir / "levels" / "l.json", "{\"back\": 1}");
    EXPECT_EQ(watcher.TakeChanges(), std::vector<fs::path>{dir / "levels" / "l.json"});
}
