#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A file the game refused to read: not there, not a regular file, or over its kind's size
// limit. what() names the file and, for a limit, the limit.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::filesystem::path& file, std::string reason);
    // What is wrong, without the file's name ("is not a regular file"), for errors that
    // name the file their own way.
    const std::string& reason() const { return _reason; }

private:
    std::string _reason;
};

// An open file descriptor, closed on scope exit; Close() reports the close error, which for
// some file systems is where a failed write shows up.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    int Close();

private:
    int _fd;
};

// Size limits of the kinds of file the game reads. Every one is far above what the game
// itself writes or ships, and low enough that reading one cannot exhaust memory.
struct FileLimits {
    static constexpr std::size_t kSave = 16u << 20;
    static constexpr std::size_t kAsset = 16u << 20;
    static constexpr std::size_t kSettings = 64u << 10;
    static constexpr std::size_t kPlan = 16u << 20;
    static constexpr std::size_t kInputScript = 64u << 20;
    static constexpr std::size_t kSound = 64u << 20;
    static constexpr std::size_t kFont = 32u << 20;
    static constexpr std::size_t kImage = 64u << 20;
    static constexpr std::size_t kReport = 256u << 20;
    // Objects and arrays nested deeper than this make a JSON file bad.
    static constexpr int kJsonDepth = 256;
};

// "16 MiB", "64 KiB", "100 bytes": a limit as a reader of a message wants it.
std::string DescribeSize(std::size_t bytes);

// The one way the game reads a file whole. It opens without blocking (a FIFO in the file's
// place must not hang the game), then checks on the open file that it is a regular file of
// at most maxBytes, and reads at most that much even if the file grows meanwhile.
// Throws FileReadError naming the file and what is wrong.
std::string ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes);

// Creates file for writing as a new file of our own: whatever is at its name (a stale
// temporary file from a killed write, or a link planted to make the game overwrite another
// file) is removed first, never followed. Returns the descriptor, or -1 with errno set.
int CreateFreshFile(const std::filesystem::path& file, int mode = 0644);

}  // namespace engine
