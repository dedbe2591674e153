// Save and load of the game's three records, as on focus loss and at start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/Infrastructure/UserProfile/HeroSkinsData.h"
#include "packages/ads/Runtime/Data/AdsDataContainer.h"
#include "packages/savesystem/Runtime/Base/AtomicFile.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "packages/userprofile/UserInventory.h"

using com::velmoor::ads::Runtime::Data::AdsDataContainer;
using com::velmoor::savesystem::Runtime::Base::AtomicFile;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::PlayerData;
using com::velmoor::userprofile::UserInventory;
namespace fs = std::filesystem;

namespace {

// A data folder on the disk the temporary folder lives on (set TMPDIR to measure another).
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("lanternfall-bench-" + std::to_string(::getpid()));
    BenchFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
        engine::Application::SetPersistentDataPath(path);
        engine::Log::SetConsoleEnabled(false);
    }
    ~BenchFolder() { fs::remove_all(path); }
};

// A mid-game profile: a level reached, coins, a last result and the ad cool-down.
void Register(DataContainer& container) {
    auto& inventory = container.Get<UserInventory>();
    auto& player = container.Get<PlayerData>();
    auto& ads = container.Get<AdsDataContainer>();
    inventory.AddItem("Coins", 1250);
    player.SetPlayerLevel(37);
    player.SetLastLevelResult("win");
    player.SetLastLevelProgress(1.0f);
    player.SetStartLevelTime(1'700'000'000);
    ads.SetNextInterTime(1'700'000'060);
}

void BM_SaveThreeRecordsFlushed(benchmark::State& state) {
    BenchFolder folder;
    DataContainer container;
    Register(container);
    auto& inventory = container.Get<UserInventory>();
    for (auto _ : state) {
        inventory.AddItem("Coins", 1);
        container.Save();
    }
}
BENCHMARK(BM_SaveThreeRecordsFlushed)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work without the two flushes: serialise, write the temporary file, rename.
void BM_SaveThreeRecordsWithoutFlush(benchmark::State& state) {
    BenchFolder folder;
    DataContainer container;
    Register(container);
    auto& inventory = container.Get<UserInventory>();
    const com::velmoor::savesystem::Runtime::Base::SaveableBase* records[] = {
        &inventory, &container.Get<PlayerData>(), &container.Get<AdsDataContainer>()};
    for (auto _ : state) {
        inventory.AddItem("Coins", 1);
        for (const auto* record : records)
            AtomicFile::Write(DataContainer::PathFor(*record), record->SerializeData(),
                              /*flushToDisk=*/false);
    }
}
BENCHMARK(BM_SaveThreeRecordsWithoutFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start of a run: a new registry reads the three existing files.
void BM_LoadThreeRecordsAtStart(benchmark::State& state) {
    BenchFolder folder;
    {
        DataContainer first;
        Register(first);
        first.Save();
    }
    for (auto _ : state) {
        DataContainer container;
        benchmark::DoNotOptimize(container.Get<UserInventory>().GetItemCount("Coins"));
        benchmark::DoNotOptimize(container.Get<PlayerData>().Level());
        benchmark::DoNotOptimize(container.Get<AdsDataContainer>().NextShowInterTime());
    }
}
BENCHMARK(BM_LoadThreeRecordsAtStart)->Unit(benchmark::kMillisecond);

// A skins record listing n owned ids, every id twice (a file is outside input; the game
// itself writes each id once): reading stays linear in n.
void BM_ReadSkinsOfIds(benchmark::State& state) {
    using Infrastructure::UserProfile::HeroSkinsData;
    std::string text = "{\"ownedSkins\": {\"$values\": [";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += (i ? ",\"skin" : "\"skin") + std::to_string(i / 2) + "\"";
    text += "]}}";
    for (auto _ : state) {
        HeroSkinsData read;
        read.PopulateFrom(text);
        benchmark::DoNotOptimize(read.OwnedSkins().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadSkinsOfIds)->RangeMultiplier(10)->Range(100, 1'000'000)->Unit(benchmark::kMillisecond);

// An inventory of n items read from its text: parsing and filling the record grow linearly
// with n (per-item time stays flat across the sweep), as a save of any width must.
void BM_ReadInventoryOfMembers(benchmark::State& state) {
    UserInventory written;
    written.InitDefaultData();
    for (int64_t i = 0; i < state.range(0); ++i) written.AddItem("item" + std::to_string(i), 1);
    const std::string text = written.SerializeData();
    for (auto _ : state) {
        UserInventory read;
        read.InitDefaultData();
        read.PopulateFrom(text);
        benchmark::DoNotOptimize(read.GetItemCount("item0"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadInventoryOfMembers)
    ->RangeMultiplier(10)
    ->Range(100, 100'000)
    ->Arg(300'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// The same inventory written to its text, as every save does.
void BM_WriteInventoryOfMembers(benchmark::State& state) {
    UserInventory inventory;
    inventory.InitDefaultData();
    for (int64_t i = 0; i < state.range(0); ++i) inventory.AddItem("item" + std::to_string(i), 1);
    for (auto _ : state) benchmark::DoNotOptimize(inventory.SerializeData());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteInventoryOfMembers)
    ->RangeMultiplier(10)
    ->Range(100, 100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
