#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace com::velmoor::savesystem::Runtime::Base {

// Whole-file reads and crash-safe replacement of save files.
class AtomicFile {
public:
    // Replaces path with text so that the path always holds either the old or the new
    // content, whatever happens mid-way (kill, power loss, full disk): the text goes to a
    // temporary file beside it, which is flushed and then renamed over path; the folder is
    // flushed too so the rename itself is durable. flushToDisk = false skips both flushes
    // (still atomic against a killed process, not against power loss).
    // The temporary file is created afresh and never through a link.
    // Throws std::runtime_error naming the step that failed; path is then untouched.
    static void Write(const std::filesystem::path& path, std::string_view text, bool flushToDisk = true);

    // Write in two steps, for several files that must change together: StageWrite writes
    // (and flushes) the temporary file of each, and only when every one is staged does
    // CommitWrite rename each over its file. DiscardWrite removes a staged file that is not to be committed.
    // Both throw std::runtime_error like Write; a failed CommitWrite keeps the staged file.
    static void StageWrite(const std::filesystem::path& path, std::string_view text, bool flushToDisk = true);
    static void CommitWrite(const std::filesystem::path& path, std::string_view text);  // text as staged
    static void DiscardWrite(const std::filesystem::path& path);
    // Flushes a folder, so the renames into it are durable.
    static void FlushFolder(const std::filesystem::path& folder);

    // The whole content of a regular file of at most FileLimits::kSave bytes. Throws
    // engine::FileReadError (a std::runtime_error) naming the file and what is wrong.
    static std::string Read(const std::filesystem::path& path);

    // The temporary file Write uses for path.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

    // The points Write passes, in order. The text goes out in two halves, so PartWritten
    // is a point in the middle of writing it.
    enum class Stage { Created, PartWritten, Written, Flushed, Replaced };
    // Called at each stage with the target path and the full text; for tests that stop the
    // process at a known point of a write. Null (the default) calls nothing.
    using StageHook = void (*)(Stage stage, const std::filesystem::path& path, std::string_view text);
    static void SetStageHookForTesting(StageHook hook);
};

}  // namespace com::velmoor::savesystem::Runtime::Base
