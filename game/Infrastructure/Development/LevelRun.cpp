#include "game/Infrastructure/Development/LevelRun.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "engine/di/Context.h"
#include "game/Infrastructure/Development/LevelRunInstaller.h"

namespace Infrastructure::Development {

namespace {

// "Level_2" before "Level_14": runs of digits compare by their value, the rest by character.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            const size_t si = i, sj = j;
            while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]))) ++i;
            while (j < b.size() && std::isdigit(static_cast<unsigned char>(b[j]))) ++j;
            // Leading zeros aside, the longer run is the larger number.
            std::string_view na(a.data() + si, i - si), nb(b.data() + sj, j - sj);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b;  // equal but for leading zeros: any fixed order
}

}  // namespace

std::vector<std::string> LevelRun::Levels(const std::filesystem::path& assetsFolder) {
    std::vector<std::string> levels;
    std::error_code ec;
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
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        return "'" + name + "' is not a level name: a level is named without folders or '..'" + known;
    // The level loader takes no other characters either.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!plain) return "'" + name + "' is not a level name: use letters, digits, '_' and '-'" + known;
    if (std::find(levels.begin(), levels.end(), name) == levels.end())
        return "no level named '" + name + "'" + engine::DidYouMean(name, levels) + known;
    return {};
}

void LevelRun::Configure(engine::di::ApplicationContext& app, const std::string& name, bool watch) {
    // The run's installer binds these two services in their read-only and silent forms.
    app.SkipProjectInstaller("SaveSystemInstaller");
    app.SkipProjectInstaller("AnalyticsServiceInstaller");
    app.AddInstaller<LevelRunInstaller>(name, watch);
}

}  // namespace Infrastructure::Development
