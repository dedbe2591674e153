#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "packages/savesystem/Runtime/Base/SaveableBase.h"

namespace Infrastructure::UserProfile {

// The hero skins the player owns and the one the heroes wear, in a save file of their own
// (HeroSkinsData.sav). A save without the file, or with an empty one, means the default
// skin only. Ids are those of the skins catalogue; the record keeps whatever the file says
// and the skin service ignores ids it does not know.
class HeroSkinsData : public com::velmoor::savesystem::Runtime::Base::SaveableBase {
public:
    static constexpr std::string_view kTypeTag = "Infrastructure.UserProfile.HeroSkinsData, Assembly-CSharp";
    static constexpr std::string_view kOwnedTypeTag =
        "System.Collections.Generic.List`1[[System.String, mscorlib]], mscorlib";
    std::string_view TypeTag() const override { return kTypeTag; }

    void InitDefaultData() override {
        _ownedSkins.clear();
        _chosenSkin.clear();
    }

    bool Owns(std::string_view skinId) const;
    // Adds the skin once; owning it again changes nothing.
    void Own(const std::string& skinId);
    const std::vector<std::string>& OwnedSkins() const { return _ownedSkins; }

    // Empty: the default skin.
    const std::string& ChosenSkin() const { return _chosenSkin; }
    void SetChosenSkin(const std::string& skinId) { _chosenSkin = skinId; }

protected:
    void WriteMembers(com::velmoor::savesystem::Runtime::Base::Json& object) const override;
    void ReadMembers(const com::velmoor::savesystem::Runtime::Base::Json& object) override;

private:
    std::vector<std::string> _ownedSkins;  // in the order they were bought
    std::string _chosenSkin;
};

}  // namespace Infrastructure::UserProfile
