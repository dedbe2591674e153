/*
 * Puts new content at a path by filling a temporary sibling and renaming it over the target. Write
 * runs the whole sequence for one file: StageWrite, CommitWrite, then a folder flush. A caller
 * with several files stages them all, commits each and calls FlushFolder itself, because
 * CommitWrite does not. The steps share no handle, only the name from TemporaryPathFor, so a
 * target can have just one staged text at a time.
 */
#include "packages/savesystem/Runtime/Base/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/BoundedFile.h"

namespace com::velmoor::savesystem::Runtime::Base {
namespace {

using engine::FileDescriptor;

std::atomic<AtomicFile::StageHook> g_stageHook{nullptr};

// The hook is loaded once into a local, so a change to null on another thread cannot fall between
// the test and the call.
void Reached(AtomicFile::Stage stage, const std::filesystem::path& path, std::string_view text) {
    if (AtomicFile::StageHook hook = g_stageHook.load(std::memory_order_relaxed)) hook(stage, path, text);
}

[[noreturn]] void Fail(std::string_view step, const std::filesystem::path& path, int error) {
    throw std::runtime_error(fmt::format("{} \"{}\": {}", step, path.string(), std::strerror(error)));
}

// One write may take fewer bytes than asked: if 4 of 10 are accepted, data moves on by 4 and the
// loop asks for the other 6. Empty text makes no call.
void WriteAll(int fd, std::string_view text, const std::filesystem::path& path) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // Interrupted before any byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            Fail("Cannot write", path, errno);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace

void AtomicFile::FlushFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) Fail("Cannot open folder", folder, errno);
    if (::fsync(dir.get()) != 0) Fail("Cannot flush folder", folder, errno);
}

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    auto tmp = path;
    tmp += ".tmp";
    return tmp;
}

void AtomicFile::SetStageHookForTesting(StageHook hook) {
    g_stageHook.store(hook, std::memory_order_relaxed);
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view text, bool flushToDisk) {
    StageWrite(path, text, flushToDisk);
    try {
        CommitWrite(path, text);
    } catch (...) {
        DiscardWrite(path);
        throw;
    }
    // A bare file name has an empty parent path, which cannot be opened, so the current folder is
    // named instead.
    if (flushToDisk) FlushFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

void AtomicFile::StageWrite(const std::filesystem::path& path, std::string_view text, bool flushToDisk) {
    const auto tmp = TemporaryPathFor(path);
    try {
        FileDescriptor file(engine::CreateFreshFile(tmp));
        if (file.get() < 0) Fail("Cannot create", tmp, errno);
        Reached(Stage::Created, path, text);
        const size_t half = text.size() / 2;
        WriteAll(file.get(), text.substr(0, half), tmp);
        Reached(Stage::PartWritten, path, text);
        WriteAll(file.get(), text.substr(half), tmp);
        Reached(Stage::Written, path, text);
        // The content must reach the disk before CommitWrite renames it, or a power loss could
        // leave the new name on missing data.
        if (flushToDisk && ::fsync(file.get()) != 0) Fail("Cannot flush", tmp, errno);
        if (file.Close() != 0) Fail("Cannot close", tmp, errno);
        Reached(Stage::Flushed, path, text);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
}

void AtomicFile::CommitWrite(const std::filesystem::path& path, std::string_view text) {
    const auto tmp = TemporaryPathFor(path);
    if (::rename(tmp.c_str(), path.c_str()) != 0) Fail("Cannot replace", path, errno);
    Reached(Stage::Replaced, path, text);
}

void AtomicFile::DiscardWrite(const std::filesystem::path& path) {
    ::unlink(TemporaryPathFor(path).c_str());
}

std::string AtomicFile::Read(const std::filesystem::path& path) {
    return engine::ReadBoundedFile(path, engine::FileLimits::kSave);
}

}  // namespace com::velmoor::savesystem::Runtime::Base
