#pragma once
#include <memory>
#include <string>

#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "engine/ui/TextCatalog.h"
#include "game/Infrastructure/Localization/ForcedLanguage.h"
#include "game/Infrastructure/Localization/ILocalizationService.h"
#include "game/Infrastructure/Localization/LanguageSettings.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace Infrastructure::Localization {

// The application's language: picks it at start (a forced one, else the saved choice, else
// the system's locale), reads its table from assets/strings/ and hands it to the engine's
// TextCatalog, which every label draws through. A table that is missing or bad leaves the
// game in English, with one error line.
class LocalizationService : public ILocalizationService,
                            public engine::di::IInitializable,
                            public engine::di::IDisposable {
public:
    DI_INJECT(LocalizationService(com::velmoor::savesystem::Runtime::Base::DataContainer& saves,
                                  const ForcedLanguage* forced))
        : _settings(saves.Get<LanguageSettings>()), _forced(forced ? forced->code : std::string()) {}

    const std::vector<Language>& AvailableLanguages() const override { return Languages::All(); }
    std::string_view CurrentLanguage() const override { return _current; }
    std::string_view LanguageName(std::string_view code) const override { return Languages::OwnName(code); }
    void SetLanguage(std::string_view code) override;
    std::string Translate(std::string_view english) const override;
    std::string Format(std::string_view english, const std::vector<std::string>& args) const override;

    void Initialize() override;
    void Dispose() override;

    // The language a start picks: forced, else saved (when the game ships it), else the
    // system locale's.
    static std::string StartLanguage(const std::string& forced, const std::optional<std::string>& saved,
                                     std::string_view locale);

private:
    // Makes code the spoken language; English when its table does not load.
    void Apply(std::string_view code);

    LanguageSettings& _settings;
    std::string _forced;
    std::string _current{Languages::kEnglish};
    std::shared_ptr<const engine::ui::ITextTable> _table;
};
DI_REGISTER(LocalizationService, ILocalizationService, engine::di::IInitializable, engine::di::IDisposable);

}  // namespace Infrastructure::Localization
