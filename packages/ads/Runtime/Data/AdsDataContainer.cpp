/*
 * Writes the next interstitial time to the save's JSON object and reads it back.
 */
#include "packages/ads/Runtime/Data/AdsDataContainer.h"

namespace com::velmoor::ads::Runtime::Data {
using savesystem::Runtime::Base::Json;
using savesystem::Runtime::Base::SaveJson;

void AdsDataContainer::WriteMembers(Json& object) const {
    object["nextShowInterTime"] = _nextShowInterTime;
    object["NextShowInterTime"] = _nextShowInterTime;  // read-only mirror, skipped on reading
}

// Without the key the field keeps its current value, which is 0 in a new container.
void AdsDataContainer::ReadMembers(const Json& object) {
    if (auto it = object.find("nextShowInterTime"); it != object.end())
        _nextShowInterTime = SaveJson::ReadInt32(*it, "/nextShowInterTime");
}

}  // namespace com::velmoor::ads::Runtime::Data
