#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/Infrastructure/Localization/Languages.h"

namespace Infrastructure::Localization {

// The language the game speaks. The first start follows the system's locale; once the
// player picks a language (a settings row calls SetLanguage), that choice is saved and
// every later start uses it. Labels need nothing of this service: every engine Text shows
// its text through the current table, so they change language by themselves.
class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;

    // What a player can choose from, English first.
    virtual const std::vector<Language>& AvailableLanguages() const = 0;
    virtual std::string_view CurrentLanguage() const = 0;
    // A language's name in that language: "English", "Espa\u00f1ol", "Deutsch".
    virtual std::string_view LanguageName(std::string_view code) const = 0;
    // Switches every text at once and saves the choice (with the next save of the game).
    // A code the game does not ship is logged and ignored.
    virtual void SetLanguage(std::string_view code) = 0;

    // An English text in the current language (itself when the table has no entry).
    virtual std::string Translate(std::string_view english) const = 0;
    // A format ("Level {0}") translated, then filled with args.
    virtual std::string Format(std::string_view english, const std::vector<std::string>& args) const = 0;

    // Raised with the new code after the language changed.
    engine::Event<engine::OwnedBy<ILocalizationService>, std::string> OnLanguageChanged;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace Infrastructure::Localization
