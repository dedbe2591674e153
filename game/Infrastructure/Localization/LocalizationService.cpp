/*
 * Picks the language at Initialize, keeps the player's later choice in the settings and hands the
 * matching table to the engine's TextCatalog. Initialize and SetLanguage both go through Apply,
 * which changes _table and _current together, so Translate and the catalog work from the same
 * table. A null _table stands for English, where Translate returns the text it was given.
 */
#include "game/Infrastructure/Localization/LocalizationService.h"

#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Infrastructure/Localization/PseudoLocale.h"
#include "game/Infrastructure/Localization/StringTable.h"

namespace Infrastructure::Localization {

std::string LocalizationService::StartLanguage(const std::string& forced,
                                               const std::optional<std::string>& saved,
                                               std::string_view locale) {
    // Not checked against the shipped list, so "pseudo" can be forced; a code whose table does not
    // load ends in English in Apply.
    if (!forced.empty()) return forced;
    if (saved && Languages::IsShipped(*saved)) return *saved;
    return std::string(Languages::ForLocale(locale));
}

void LocalizationService::Initialize() {
    const std::optional<std::string>& saved = _settings.Language();
    if (saved && !Languages::IsShipped(*saved))
        engine::Log::Warning("The saved language '{}' is not one the game has; the system's language is used",
                             *saved);
    Apply(StartLanguage(_forced, saved, Languages::SystemLocale()));
}

void LocalizationService::Dispose() {
    // Clears the catalog only while it still holds this service's table, so a table set by another
    // owner stays.
    if (auto* catalog = engine::ui::TextCatalog::Find();
        catalog && catalog->table() == _table.get() && _table)
        catalog->SetTable(nullptr);
    _table.reset();
}

void LocalizationService::SetLanguage(std::string_view code) {
    if (!Languages::IsShipped(code) && code != Languages::kPseudo) {
        engine::Log::Warning("No language '{}'; the game stays in {}", code, Languages::OwnName(_current));
        return;
    }
    // Stored before the comparison below, so picking the language already spoken, say one taken
    // from the locale, still becomes the saved choice.
    _settings.SetLanguage(std::string(code));
    if (code == _current) return;
    Apply(code);
    // Sends _current, not code: it is "en" when the table failed to load.
    Raise(OnLanguageChanged, _current);
}

void LocalizationService::Apply(std::string_view code) {
    // Back to English first, so a Load that throws leaves no table and _current at "en".
    _table.reset();
    _current = std::string(Languages::kEnglish);
    if (code == Languages::kPseudo) {
        _table = std::make_shared<PseudoLocale>();
        _current = std::string(code);
    } else if (code != Languages::kEnglish) {
        const engine::Engine* engine = engine::Engine::Current();
        try {
            _table = std::make_shared<StringTable>(StringTable::Load(engine->settings().assetsPath, code));
            _current = std::string(code);
        } catch (const engine::AssetError& e) {
            engine::Log::Error("The texts stay in English: the {} table cannot be used: {}",
                               Languages::OwnName(code), e.what());
        }
    }
    engine::ui::TextCatalog::Get().SetTable(_table);
}

std::string LocalizationService::Translate(std::string_view english) const {
    const std::string* translated = _table ? _table->Find(english) : nullptr;
    return translated ? *translated : std::string(english);
}

std::string LocalizationService::Format(std::string_view english,
                                        const std::vector<std::string>& args) const {
    return engine::ui::FormatText(Translate(english), args);
}

}  // namespace Infrastructure::Localization
