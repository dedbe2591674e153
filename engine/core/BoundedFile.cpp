/*
 * Reads and creates files through descriptors. ReadBoundedFile opens first and inspects the open
 * descriptor, so its checks hold for the very file it then reads, and FileDescriptor closes it on
 * exceptions too. Reading reports failure through FileReadError, CreateFreshFile through -1 and
 * errno.
 */
#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, std::string what) {
    throw FileReadError(file, std::move(what));
}

[[noreturn]] void TooLarge(const std::filesystem::path& file, std::size_t maxBytes) {
    Fail(file, fmt::format("is larger than the limit of {}", DescribeSize(maxBytes)));
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
}

int FileDescriptor::Close() {
    const int rc = ::close(_fd);
    // Given up even when close fails, so the destructor cannot close a number that may since
    // belong to another file.
    _fd = -1;
    return rc;
}

// The base is built before _reason, so reason is formatted into what() before it is moved from.
FileReadError::FileReadError(const std::filesystem::path& file, std::string reason)
    : std::runtime_error(fmt::format("\"{}\" {}", file.string(), reason)), _reason(std::move(reason)) {}

// Only exact multiples get a larger unit: 65536 gives "64 KiB", 1572864 gives "1536 KiB", 1000
// gives "1000 bytes".
std::string DescribeSize(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return fmt::format("{} KiB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}

std::string ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // O_NONBLOCK only matters for the open of a FIFO or device; a regular file ignores it.
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0) Fail(file, fmt::format("cannot be opened: {}", std::strerror(errno)));
    struct stat info {};
    if (::fstat(in.get(), &info) != 0)
        Fail(file, fmt::format("cannot be inspected: {}", std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) Fail(file, "is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) TooLarge(file, maxBytes);

    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(file, fmt::format("cannot be read: {}", std::strerror(errno)));
        }
        if (n == 0) break;
        // st_size was only a snapshot, so the limit is held again before each append.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) TooLarge(file, maxBytes);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

int CreateFreshFile(const std::filesystem::path& file, int mode) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return -1;
    // O_EXCL makes this fail if something takes the name again after the unlink.
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

}  // namespace engine
