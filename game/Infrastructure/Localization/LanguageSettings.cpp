/*
 * Stores the chosen language as the save member "language", null while the player has not chosen.
 */
#include "game/Infrastructure/Localization/LanguageSettings.h"

namespace Infrastructure::Localization {

using com::velmoor::savesystem::Runtime::Base::Json;
using com::velmoor::savesystem::Runtime::Base::SaveJson;

void LanguageSettings::WriteMembers(Json& object) const {
    object["language"] = SaveJson::WriteNullableString(_language);
}

void LanguageSettings::ReadMembers(const Json& object) {
    // A save without the member leaves _language as it was.
    if (auto it = object.find("language"); it != object.end())
        _language = SaveJson::ReadNullableString(*it, "/language");
}

}  // namespace Infrastructure::Localization
