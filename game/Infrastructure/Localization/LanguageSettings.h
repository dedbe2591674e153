#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "packages/savesystem/Runtime/Base/SaveableBase.h"

namespace Infrastructure::Localization {

// The player's choice of language (Saves/LanguageSettings.sav): none until the player
// picks one, and then the language every later start uses, whatever the system's locale.
class LanguageSettings : public com::velmoor::savesystem::Runtime::Base::SaveableBase {
public:
    static constexpr std::string_view kTypeTag = "Infrastructure.Localization.LanguageSettings, Lanternfall";
    std::string_view TypeTag() const override { return kTypeTag; }
    // A setting: a progress reset keeps it.
    bool HoldsProgress() const override { return false; }

    // A language code ("es"); none when the player never chose.
    const std::optional<std::string>& Language() const { return _language; }
    void SetLanguage(std::string code) { _language = std::move(code); }

protected:
    void WriteMembers(com::velmoor::savesystem::Runtime::Base::Json& object) const override;
    void ReadMembers(const com::velmoor::savesystem::Runtime::Base::Json& object) override;

private:
    std::optional<std::string> _language;
};

}  // namespace Infrastructure::Localization
