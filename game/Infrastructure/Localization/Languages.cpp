/*
 * Holds the fixed list of shipped languages and answers lookups by code with a linear search
 * through it. SystemLocale reads the environment, and ForLocale turns such a name into a shipped
 * code.
 */
#include "game/Infrastructure/Localization/Languages.h"

#include <cctype>
#include <cstdlib>

namespace Infrastructure::Localization {

const std::vector<Language>& Languages::All() {
    static const std::vector<Language> kLanguages{
        {"en", "English"},
        {"es", "Espa\u00f1ol"},
        {"de", "Deutsch"},
    };
    return kLanguages;
}

bool Languages::IsShipped(std::string_view code) {
    for (const Language& language : All())
        if (language.code == code) return true;
    return false;
}

std::string_view Languages::OwnName(std::string_view code) {
    for (const Language& language : All())
        if (language.code == code) return language.ownName;
    // This view is the caller's own text, valid only as long as that is.
    return code;
}

std::string_view Languages::ForLocale(std::string_view locale) {
    // The language part ends at the territory, the codeset or the modifier.
    const size_t end = locale.find_first_of("_-.@");
    std::string language;
    // Without a separator, end is npos and the whole name is taken: "de-AT" gives "de", "C" gives
    // "c", which matches nothing.
    for (char c : locale.substr(0, end))
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Language& shipped : All())
        if (shipped.code == language) return shipped.code;
    return kEnglish;
}

std::string Languages::SystemLocale() {
    // A variable set to an empty string counts as unset, and the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace Infrastructure::Localization
