/*
 * Holds the owned skin ids without repeats and in order, and converts them and the chosen id to
 * and from the save's JSON. Own and ReadMembers both keep the list unique, each in its own way.
 */
#include "game/Infrastructure/UserProfile/HeroSkinsData.h"

#include <algorithm>
#include <unordered_set>

namespace Infrastructure::UserProfile {
using com::velmoor::savesystem::Runtime::Base::Json;
using com::velmoor::savesystem::Runtime::Base::SaveJson;

bool HeroSkinsData::Owns(std::string_view skinId) const {
    return std::find(_ownedSkins.begin(), _ownedSkins.end(), skinId) != _ownedSkins.end();
}

void HeroSkinsData::Own(const std::string& skinId) {
    if (!Owns(skinId)) _ownedSkins.push_back(skinId);
}

void HeroSkinsData::WriteMembers(Json& object) const {
    Json owned = Json::array();
    for (const std::string& id : _ownedSkins) owned.push_back(id);
    object["ownedSkins"] = SaveJson::TaggedArray(kOwnedTypeTag, std::move(owned));
    object["chosenSkin"] = _chosenSkin;
}

// A key that is absent leaves its member as it was. The chosen id is taken without checking that
// it is among the owned ones.
void HeroSkinsData::ReadMembers(const Json& object) {
    if (auto it = object.find("ownedSkins"); it != object.end()) {
        const Json& values = SaveJson::ExpectArray(*it, kOwnedTypeTag, "/ownedSkins");
        _ownedSkins.clear();
        // A file is outside input: a set keeps reading a long list of repeats linear.
        std::unordered_set<std::string> seen;
        for (size_t i = 0; i < values.size(); ++i) {
            std::string id = SaveJson::ReadString(values[i], "/ownedSkins/$values/" + std::to_string(i));
            // Keeps the first of each id and its place: a, b, a is read as a, b.
            if (seen.insert(id).second) _ownedSkins.push_back(std::move(id));
        }
    }
    if (auto it = object.find("chosenSkin"); it != object.end())
        _chosenSkin = SaveJson::ReadString(*it, "/chosenSkin");
}

}  // namespace Infrastructure::UserProfile
