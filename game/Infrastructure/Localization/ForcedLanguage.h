#pragma once
#include <string>

namespace Infrastructure::Localization {

// A language a development run speaks whatever the saves and the locale say (--language);
// bound only by that run, and never saved as the player's choice.
struct ForcedLanguage {
    std::string code;
};

}  // namespace Infrastructure::Localization
