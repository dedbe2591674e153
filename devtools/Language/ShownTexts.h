#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Infrastructure::Localization {
class StringTable;
}

namespace Tools::Language {

// Every text a player can read, as the checks see it: the "text" of every UI label in the
// scenes and the resources (windows, prefabs, levels), found by walking the files, and
// every text the code declares (engine::ui::DeclaredText). Nothing lists them by hand, so
// a window added later brings its texts into the checks by being there.
struct ShownText {
    std::string text;
    std::string where;  // "resources/windows/pause_window.json", or "code"
};

class ShownTexts {
public:
    // Those that need a translation (StringTable::NeedsTranslation), each text once.
    static std::vector<ShownText> Collect(const std::filesystem::path& assets);
    // Those a table has no entry for.
    static std::vector<ShownText> MissingFrom(const Infrastructure::Localization::StringTable& table,
                                              const std::vector<ShownText>& shown);
};

}  // namespace Tools::Language
