#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextCatalog.h"

namespace Infrastructure::Localization {

// One language's texts, read from assets/strings/<code>.json:
//
//   { "language": "es", "texts": { "Paused": "Pausa", "Level {0}": "Nivel {0}" } }
//
// Each key is an English text exactly as the game shows it (a format with its {0}, {1}
// where the code puts numbers), each value that text in the table's language, with the
// same placeholders. The file is outside input: its size, types and every entry are
// checked, and a bad file is refused whole (engine::AssetError naming file and member).
class StringTable : public engine::ui::ITextTable {
public:
    static constexpr std::size_t kMaxFileBytes = 256u << 10;
    static constexpr std::size_t kMaxTextBytes = 1024;
    static constexpr int kMaxDepth = 4;

    // The table of a language in an assets folder.
    static std::filesystem::path FileOf(const std::filesystem::path& assets, std::string_view language);
    static StringTable Load(const std::filesystem::path& assets, std::string_view language);
    // file names the table in errors ("strings/es.json").
    static StringTable Parse(std::string_view text, const std::string& file, std::string_view language);

    const std::string* Find(std::string_view text) const override;
    const std::map<std::string, std::string, std::less<>>& texts() const { return _texts; }

    // Whether a text carries words, and so a translation: "Paused" does, "+0", "0 / 3" and
    // "\u00d72" do not.
    static bool NeedsTranslation(std::string_view text);
    // Whether the table has the text, as a key or as a format whose placeholders the text
    // fills with numbers ("Level 1" is covered by "Level {0}": the code formats it).
    bool Covers(std::string_view text) const;
    // The placeholder numbers of a text, sorted, each once ("{1} of {0}" -> 0, 1).
    static std::vector<int> Placeholders(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace Infrastructure::Localization
