// libFuzzer target for the save-file reader: any bytes fed to any record must either
// load or fail with SaveFormatError, and whatever loads must write back to text that
// loads again into the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/Game/Levels/Progress/PlayedLevels.h"
#include "game/Infrastructure/UserProfile/HeroSkinsData.h"
#include "packages/ads/Runtime/Data/AdsDataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "packages/userprofile/UserInventory.h"

namespace {
using com::velmoor::savesystem::Runtime::Base::SaveFormatError;

template <class Record>
void Check(std::string_view text) {
    Record record;
    record.InitDefaultData();
    try {
        record.PopulateFrom(text);
    } catch (const SaveFormatError&) {
        return;
    }
    const std::string written = record.SerializeData();
    Record again;
    again.InitDefaultData();
    again.PopulateFrom(written);  // a SaveFormatError here escapes and is reported
    if (again.SerializeData() != written) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<com::velmoor::userprofile::PlayerData>(text);
    Check<com::velmoor::userprofile::UserInventory>(text);
    Check<com::velmoor::ads::Runtime::Data::AdsDataContainer>(text);
    Check<Game::Levels::Progress::PlayedLevels>(text);
    Check<Infrastructure::UserProfile::HeroSkinsData>(text);
    return 0;
}
