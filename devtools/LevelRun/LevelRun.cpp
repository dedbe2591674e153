/*
 * Prepares a run that starts in a chosen level. Levels lists the names found on disk, CheckName
 * tests a requested name against such a list and words the error, and Configure swaps some of the
 * game's installers for the run's own. CheckName does not read the disk itself, so its answer is
 * as fresh as the list it is given.
 */
#include "devtools/LevelRun/LevelRun.h"

#include <algorithm>
#include <cctype>

#include "devtools/LevelRun/LevelRunInstaller.h"
#include "engine/assets/AssetError.h"
#include "engine/di/Context.h"

namespace Infrastructure::Development {

namespace {

// Runs of digits compare as numbers, so Level_2 comes before Level_13 in the listing.
bool NaturalLess(const std::string& a, const std::string& b) {
    // Both names are walked in step. For Level_2 and Level_13 the prefix matches, then the runs
    // "2" and "13" differ in length, so Level_2 comes first.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            // Without leading zeros the shorter run is the smaller number.
            const std::string x = a.substr(i, ei - i), y = b.substr(j, ej - j);
            // A run of nothing but zeros has no other digit and find_first_not_of returns npos;
            // min turns that into the run's length, so "000" becomes empty and sorts below "1".
            const size_t zx = std::min(x.find_first_not_of('0'), x.size());
            const size_t zy = std::min(y.find_first_not_of('0'), y.size());
            const std::string nx = x.substr(zx), ny = y.substr(zy);
            if (nx.size() != ny.size()) return nx.size() < ny.size();
            // With equal lengths, text order is also numeric order. Comparing as text sets no
            // limit on the number of digits, where a conversion to an integer could overflow.
            if (nx != ny) return nx < ny;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name is used up here, and the one with less left goes first: Level before Level_2.
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    // Names that differ only in leading zeros, such as Level_02 and Level_2, tie up to here. The
    // plain comparison settles them, so two different names never count as equal in the sort.
    return a < b;
}

}  // namespace

std::vector<std::string> LevelRun::Levels(const std::filesystem::path& assetsFolder) {
    std::vector<std::string> levels;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, which CheckName words as "none".
    for (auto it = std::filesystem::directory_iterator(assetsFolder / kLevelsFolder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            levels.push_back(it->path().stem().string());
    }
    std::sort(levels.begin(), levels.end(), NaturalLess);
    return levels;
}

std::string LevelRun::CheckName(const std::string& name, const std::vector<std::string>& levels) {
    std::string list;
    for (const std::string& level : levels) list += (list.empty() ? "" : ", ") + level;
    const std::string known = "; the levels in " + std::string(kLevelsFolder) +
                              " are: " + (list.empty() ? std::string("none") : list);
    // The name becomes part of a path: nothing that could lead out of the levels folder.
    if (name.empty()) return "the name of a level is needed" + known;
    // Tested ahead of the character check, which would refuse these names too, so that the message
    // can speak of folders.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        return "'" + name + "' is not a level name: a level is named without folders or '..'" + known;
    // The level loader takes no other characters either.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!plain) return "'" + name + "' is not a level name: use letters, digits, '_' and '-'" + known;
    if (std::find(levels.begin(), levels.end(), name) == levels.end())
        return "no level named '" + name + "'" + engine::DidYouMean(name, levels) + known;
    return {};
}

// The skips belong together with the bindings in LevelRunInstaller: it supplies the save data, the
// analytics service and the level loader in their place, so a change to one list usually needs one
// in the other.
void LevelRun::Configure(engine::di::ApplicationContext& app, const std::string& name, bool watch) {
    // The run's installer binds these services in their read-only, silent and wrapped forms.
    app.SkipProjectInstaller("SaveSystemInstaller");
    app.SkipProjectInstaller("AnalyticsServiceInstaller");
    app.SkipProjectInstaller("LevelLoaderInstaller");
    app.AddInstaller<LevelRunInstaller>(name, watch);
}

}  // namespace Infrastructure::Development
