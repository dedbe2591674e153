/*
 * Writes the text of the commit marker, reads it back, and brings an interrupted save to an end.
 * Write turns entries into lines and Parse turns lines into Listed items; Recover compares those
 * with the staged files, then either puts the files in place or hands over to Drop. The object
 * holds only the folder path, so each decision comes from what is on disk at that moment. When
 * rolling forward the marker goes last, which lets a later Recover pick up after a failed step.
 */
#include "packages/savesystem/Runtime/Base/SavePointJournal.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "packages/savesystem/Runtime/Base/AtomicFile.h"

namespace com::velmoor::savesystem::Runtime::Base {
namespace fs = std::filesystem;
namespace {

// Parse compares the first line with this exactly. If the text changes, a marker left by an
// earlier run no longer parses, and Recover drops its save point.
constexpr std::string_view kHeader = "lanternfall save point 1";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kRemove = "remove";

// FNV-1a, 64 bits: tells a staged file from one of another save or a damaged one.
std::string Checksum(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    // Taking the bytes as unsigned char keeps those from 0x80 up from being sign-extended, so the
    // result does not depend on whether char is signed.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Padding with zeros to 16 digits matters: IsHex16 would refuse a shorter text for a small
    // hash.
    return fmt::format("{:016x}", hash);
}

// Lower case only, as Checksum writes it; the later comparison is between strings, so upper-case
// digits could not match.
bool IsHex16(std::string_view s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// What lstat says is at path, never following a link.
enum class Kind { Missing, Regular, Other };
Kind KindAt(const fs::path& path) {
    struct stat info {};
    // Only ENOENT counts as missing. Recover takes a missing staged file as already renamed, so a
    // failure such as a denied permission must not look like one.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
}

}  // namespace

// The 64 characters include the extension, and ".sav" alone is refused. With no dot, slash or
// space allowed before it, "../a.sav" cannot leave the folder and a name cannot break the
// space-separated fields of a marker line.
bool SavePointJournal::IsRecordFileName(std::string_view name) {
    constexpr std::string_view ext = ".sav";
    if (name.size() <= ext.size() || name.size() > 64 || !name.ends_with(ext)) return false;
    for (char c : name.substr(0, name.size() - ext.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

void SavePointJournal::Write(const std::vector<Entry>& entries) const {
    // The limit also keeps the marker readable. A line takes at most 64 + 1 + 20 + 1 + 16 + 1 =
    // 103 bytes, so 64 lines with the header (25) and the end (4) make 6621, below the 8192 of
    // kMaxMarkerBytes.
    if (entries.size() > kMaxEntries) throw std::runtime_error("Too many records for one save point");
    std::string text{kHeader};
    text += '\n';
    for (const Entry& entry : entries) {
        // The whole text is built before anything is written, so a bad name throws with the folder
        // untouched.
        if (!IsRecordFileName(entry.fileName))
            throw std::runtime_error(fmt::format("\"{}\" is not a record file name", entry.fileName));
        if (entry.remove)
            text += fmt::format("{} {}\n", entry.fileName, kRemove);
        else
            text += fmt::format("{} {} {}\n", entry.fileName, entry.text.size(), Checksum(entry.text));
    }
    text += kEnd;
    text += '\n';
    // Atomic itself: the marker is either absent or complete, whenever the process dies.
    AtomicFile::Write(MarkerPath(), text);
}

void SavePointJournal::Remove() const {
    // A marker that is already gone counts as removed.
    if (::unlink(MarkerPath().c_str()) != 0 && errno != ENOENT)
        throw std::runtime_error(
            fmt::format("Cannot remove \"{}\": {}", MarkerPath().string(), std::strerror(errno)));
}

bool SavePointJournal::Pending() const {
    return KindAt(MarkerPath()) != Kind::Missing;
}

// Callers pass an empty reason and must test it, not the list: a marker with only a header and an
// end gives an empty list and no reason.
std::vector<SavePointJournal::Listed> SavePointJournal::Parse(const std::string& text,
                                                              std::string& reason) const {
    std::vector<Listed> listed;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) {
        reason = "it does not start with the save point header";
        return {};
    }
    while (std::getline(lines, line)) {
        if (line == kEnd) {
            if (lines.peek() != std::char_traits<char>::eof()) {
                reason = "there is text after its end";
                return {};
            }
            // getline returns "end" with or without its newline, so the last character is checked
            // separately; without the newline the marker counts as cut short.
            if (text.back() != '\n') break;
            return listed;
        }
        if (listed.size() == kMaxEntries) {
            reason = fmt::format("it lists more than {} files", kMaxEntries);
            return {};
        }
        std::istringstream fields(line);
        Listed entry;
        std::string extra;
        // The removal form is tried on a stream of its own, so that fields still starts at the
        // first word if it does not fit. For "PlayerData.sav 120 ..." extra is "120", not
        // "remove", and the line goes on to the check below.
        if (std::istringstream removal(line); (removal >> entry.fileName >> extra) && extra == kRemove &&
                                              !(removal >> extra) && IsRecordFileName(entry.fileName)) {
            entry.remove = true;
            listed.push_back(std::move(entry));
            continue;
        }
        if (!(fields >> entry.fileName >> entry.size >> entry.checksum) || (fields >> extra) ||
            !IsRecordFileName(entry.fileName) || !IsHex16(entry.checksum) ||
            entry.size > engine::FileLimits::kSave) {
            reason =
                fmt::format("line {} is not a record file with its size and checksum", listed.size() + 2);
            return {};
        }
        listed.push_back(std::move(entry));
    }
    reason = "it is incomplete";
    return {};
}

void SavePointJournal::DiscardStagedFiles() const {
    std::error_code ec;
    for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Cutting the four characters of ".tmp" must leave a record file name.
        // "PlayerData.sav.tmp" is removed, while "SavePoint.journal.tmp" is left alone.
        if (name.ends_with(".tmp") && IsRecordFileName(name.substr(0, name.size() - 4)))
            ::unlink(it->path().c_str());
    }
}

SavePointJournal::Outcome SavePointJournal::Drop(const std::string& reason) const {
    // The marker is written only once every record is staged, and a save point whose files
    // do not match it was never begun on, so no record was renamed under it.
    DiscardStagedFiles();
    // If the marker is a link, unlink takes away the link and not the file it points to.
    if (::unlink(MarkerPath().c_str()) != 0) {
        engine::Log::Error("Save point marker \"{}\" is unusable ({}) and cannot be removed: {}",
                           MarkerPath().string(), reason, std::strerror(errno));
        return Outcome::Unfinished;
    }
    engine::Log::Warning("Save point marker \"{}\" was dropped ({}); the save files keep the previous save",
                         MarkerPath().string(), reason);
    engine::PersistentDataWritten();
    return Outcome::Discarded;
}

bool SavePointJournal::RemoveListed(const std::vector<Listed>& listed) const {
    for (const Listed& entry : listed) {
        if (!entry.remove) continue;
        const fs::path target = _folder / entry.fileName;
        // A file that is already gone is fine, because an earlier attempt may have removed it
        // before stopping further on.
        if (::unlink(target.c_str()) != 0 && errno != ENOENT) {
            engine::Log::Error("Could not remove \"{}\" for the interrupted save: {}; will try again",
                               target.string(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

// Works in two passes: the first only looks at the staged files and decides whether to go forward,
// the second changes the folder.
SavePointJournal::Outcome SavePointJournal::Recover() const {
    const fs::path marker = MarkerPath();
    const Kind kind = KindAt(marker);
    if (kind == Kind::Missing) {
        // Files staged by a save that stopped before its marker belong to no save point.
        DiscardStagedFiles();
        return Outcome::NothingPending;
    }

    std::string reason;
    std::vector<Listed> listed;
    // Checked before reading, so that a link or a device under the marker's name is not opened.
    if (kind != Kind::Regular) {
        reason = "it is not a regular file";
    } else {
        try {
            listed = Parse(engine::ReadBoundedFile(marker, kMaxMarkerBytes), reason);
        } catch (const engine::FileReadError& e) {
            reason = e.reason();
        }
    }
    if (!reason.empty()) return Drop(reason);

    // Which staged files are this save point's. While none was renamed yet, one that is not
    // means the marker is not this save's, and the previous save is kept whole.
    std::vector<Kind> kinds;
    // Runs parallel to listed and kinds: each entry adds one element to both vectors, removals
    // included, because the second pass uses one index for all three.
    std::vector<bool> matches;
    bool anyRenamed = false, anyMismatch = false;
    for (const Listed& entry : listed) {
        const fs::path staged = AtomicFile::TemporaryPathFor(_folder / entry.fileName);
        kinds.push_back(entry.remove ? Kind::Missing : KindAt(staged));
        if (entry.remove) {
            matches.push_back(true);  // nothing staged: neither renamed nor mismatched
            continue;
        }
        bool match = false;
        // A staged file that cannot be read, or is not a regular file, keeps match false and so
        // counts as a mismatch, not as renamed.
        if (kinds.back() == Kind::Regular) {
            try {
                const std::string text = engine::ReadBoundedFile(staged, engine::FileLimits::kSave);
                match = text.size() == entry.size && Checksum(text) == entry.checksum;
            } catch (const engine::FileReadError&) {
            }
        }
        matches.push_back(match);
        anyRenamed = anyRenamed || kinds.back() == Kind::Missing;
        anyMismatch = anyMismatch || (kinds.back() != Kind::Missing && !match);
    }
    // Take records A and B, with B's staged file damaged. If A's is still there, nothing has been
    // replaced and both keep the previous save. If A's is gone, A already holds the new save, so
    // the work goes forward and only B's staged file is dropped.
    if (anyMismatch && !anyRenamed) return Drop("its staged files do not match it");

    int renamed = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const fs::path target = _folder / listed[i].fileName;
        const fs::path staged = AtomicFile::TemporaryPathFor(target);
        if (listed[i].remove || kinds[i] == Kind::Missing) continue;  // renamed before the interruption
        if (!matches[i]) {
            engine::Log::Warning("Staged save file \"{}\" does not match its save point and was dropped",
                                 staged.string());
            ::unlink(staged.c_str());
            continue;
        }
        // On failure the marker stays. If the second of three renames fails, the next run finds
        // the first staged file missing, skips it, and goes on with the second and third.
        if (::rename(staged.c_str(), target.c_str()) != 0) {
            engine::Log::Error("Could not finish the interrupted save of \"{}\": {}; will try again",
                               target.string(), std::strerror(errno));
            return Outcome::Unfinished;
        }
        ++renamed;
    }
    if (!RemoveListed(listed)) return Outcome::Unfinished;
    try {
        // The renames and removals must be on disk before the marker goes. Otherwise a power loss
        // could keep the marker's removal but lose a rename, with nothing left to finish it from.
        AtomicFile::FlushFolder(_folder);
        Remove();
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        return Outcome::Unfinished;
    }
    // The count is zero when the interruption came after the last rename; the outcome is still
    // RolledForward.
    if (renamed > 0)
        engine::Log::Info("Finished an interrupted save: {} save file(s) of its save point were put in place",
                          renamed);
    engine::PersistentDataWritten();
    return Outcome::RolledForward;
}

}  // namespace com::velmoor::savesystem::Runtime::Base
