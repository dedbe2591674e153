#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Infrastructure::Localization {

// The languages the game ships, by code ("en", "es", "de"), each with its name as its own
// speakers write it. English is the first: the texts of the assets and the code are English.
struct Language {
    std::string_view code;
    std::string_view ownName;
};

class Languages {
public:
    static constexpr std::string_view kEnglish = "en";
    // Generated from English for the layout checks; never offered to players.
    static constexpr std::string_view kPseudo = "pseudo";

    static const std::vector<Language>& All();
    static bool IsShipped(std::string_view code);
    // "English", "Español", "Deutsch"; the code itself for one the game does not ship.
    static std::string_view OwnName(std::string_view code);

    // The language of a locale name as the system gives it: "es_ES.UTF-8", "de-AT",
    // "de_DE@euro", "es" -> Spanish or German; anything else ("C", "fr_FR", "") -> English.
    static std::string_view ForLocale(std::string_view locale);
    // The user's locale on this system: the first set of LC_ALL, LC_MESSAGES and LANG, as
    // POSIX orders them (the web page puts the browser's language into LANG).
    static std::string SystemLocale();
};

}  // namespace Infrastructure::Localization
