/*
 * Turns the window's place into JSON text and back. Load begins with the defaults and overwrites a
 * field when its entry passes its own check, so one bad entry does not cost the good ones. Save
 * writes the whole text to a neighbouring temporary file and then renames it over the real one,
 * reporting the failing step through error.
 */
#include "engine/platform/WindowSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// A whole number within [low, high]; otherwise nullopt and a warning.
std::optional<int> ReadInt(const json& doc, const char* key, int low, int high,
                           const std::filesystem::path& file) {
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    // The unsigned case must come first, since is_number_integer is also true for unsigned values.
    // Read as int64_t, 18446744073709551615 would become -1 and pass as a position. A fraction
    // such as 540.5 matches neither case and falls through to the warning.
    if (it->is_number_unsigned()) {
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

}  // namespace

WindowSettings WindowSettings::Load(const std::filesystem::path& file) {
    WindowSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) return settings;
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments turn exceptions off and allow comments; malformed text then gives a
    // discarded value, which the object check below catches.
    json doc = json::parse(text.str(), nullptr, false, true);
    if (!doc.is_object()) {
        Log::Warning("{}: not a JSON object of window settings; using the defaults", file.string());
        return settings;
    }
    if (auto w = ReadInt(doc, "width", kMinSize, kMaxSize, file)) settings.width = *w;
    if (auto h = ReadInt(doc, "height", kMinSize, kMaxSize, file)) settings.height = *h;
    // A position only counts whole: half of one would put the window anywhere.
    auto x = ReadInt(doc, "x", -kMaxOffset, kMaxOffset, file);
    // Both entries are read before the test, so two bad ones give two warnings.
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
    if (x && y) {
        doc["x"] = *x;
        doc["y"] = *y;
    }
    std::error_code ec;
    // A failure here is not reported on its own: without the folder the temporary file cannot be
    // opened, and the check after the write catches that.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Flushing pushes the buffered text out before the check, which also sees a failed open.
        // The block then closes the stream before the rename, as Windows may refuse to move an
        // open file.
        if (!out.flush()) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
