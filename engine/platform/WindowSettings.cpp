/*
 * Loads, checks, fits and saves the window's place as a JSON file. Load starts from the defaults
 * and replaces only the values that pass their checks, with ReadInt guarding the numbers. Save
 * goes the other way through WriteFresh, writing a temporary file that is then renamed over the
 * real one. FitTo is separate from loading, because the display's size is not known from the file.
 */
#include "engine/platform/WindowSettings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// A whole number within [low, high]; otherwise nullopt and a warning.
std::optional<int> ReadInt(const json& doc, const char* key, int low, int high,
                           const std::filesystem::path& file) {
    // A missing key gives nullopt without a warning; a fraction, a string or a number out of range
    // gives nullopt with one.
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        // The upper bound is tested while the value is still unsigned: 18446744073709551615 would
        // turn into -1 as an int64_t and pass for a position. This needs high to be non-negative,
        // as it is in the calls here.
        if (const auto value = it->get<uint64_t>();
            value <= static_cast<uint64_t>(high) && static_cast<int64_t>(value) >= low)
            return static_cast<int>(value);
    } else if (it->is_number_integer()) {
        if (const auto value = it->get<int64_t>(); value >= low && value <= high)
            return static_cast<int>(value);
    }
    Log::Warning("{}: '{}' should be a whole number from {} to {}; using the default", file.string(), key,
                 low, high);
    return std::nullopt;
}

std::string ReasonOf(const std::exception& e) {
    if (const auto* read = dynamic_cast<const FileReadError*>(&e)) return read->reason();
    return std::string("not valid JSON: ") + e.what();
}

bool WriteFresh(const std::filesystem::path& file, const std::string& text) {
    const int fd = CreateFreshFile(file);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write may take only part of the text, so the loop goes on from done; an interrupted call is
    // simply repeated.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close can change errno, and Save builds its message from it, so the write's own
            // error is put back.
            const int failure = errno;
            ::close(fd);
            errno = failure;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

}  // namespace

WindowSettings WindowSettings::FitTo(int displayWidth, int displayHeight) const {
    WindowSettings fitted = *this;
    // The outer max keeps clamp's upper bound from falling below its lower one, which would be
    // undefined. A width of 3000 becomes 1920 on a display 1920 wide, and 240 on one 200 wide.
    fitted.width = std::clamp(width, kMinSize, std::max(kMinSize, std::min(kMaxSize, displayWidth)));
    fitted.height = std::clamp(height, kMinSize, std::max(kMinSize, std::min(kMaxSize, displayHeight)));
    return fitted;
}

WindowSettings WindowSettings::Load(const std::filesystem::path& file) {
    WindowSettings settings;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a missing target does not count as a
    // missing file.
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
        return settings;
    json doc;
    try {
        doc = ParseBoundedJson<json>(ReadBoundedFile(file, FileLimits::kSettings), /*allowComments=*/true);
    } catch (const std::exception& e) {
        Log::Warning("{}: {}; using the defaults", file.string(), ReasonOf(e));
        return settings;
    }
    if (!doc.is_object()) {
        Log::Warning("{}: not a JSON object of window settings; using the defaults", file.string());
        return settings;
    }
    if (auto w = ReadInt(doc, "width", kMinSize, kMaxSize, file)) settings.width = *w;
    if (auto h = ReadInt(doc, "height", kMinSize, kMaxSize, file)) settings.height = *h;
    // A position only counts whole: half of one would put the window anywhere.
    auto x = ReadInt(doc, "x", -kMaxOffset, kMaxOffset, file);
    auto y = ReadInt(doc, "y", -kMaxOffset, kMaxOffset, file);
    if (x && y) {
        settings.x = x;
        settings.y = y;
    }
    if (auto it = doc.find("fullscreen"); it != doc.end()) {
        if (it->is_boolean())
            settings.fullscreen = it->get<bool>();
        else
            Log::Warning("{}: 'fullscreen' should be true or false; using the default", file.string());
    }
    return settings;
}

bool WindowSettings::Save(const std::filesystem::path& file, std::string& error) const {
    json doc = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    // Written as a pair or not at all, the same rule Load applies.
    if (x && y) {
        doc["x"] = *x;
        doc["y"] = *y;
    }
    std::error_code ec;
    // The error code is not checked here: if the folder is missing, creating the temporary file
    // fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits beside the target, so the rename stays within one folder.
    const std::filesystem::path temp = file.string() + ".tmp";
    if (!WriteFresh(temp, doc.dump(2) + '\n')) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built first because the remove below reuses ec.
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
