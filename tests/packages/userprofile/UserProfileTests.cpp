/*
 * Runs a profile on a fresh save container and checks its amounts, refusals, events and what a
 * restart loads. The fixture counts wallet and inventory events separately, so a test can tell
 * which of the two a change raised. The last test saves and then builds a second container and
 * profile to stand for the next start.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Lifetime.h"
#include "engine/testing/HeadlessWorld.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::UserProfile;
using engine::testing::HeadlessWorld;

namespace {
// Members are built from top to bottom: the world comes before the container, and the container
// before the profile constructed from it.
struct ProfileFixture : ::testing::Test {
    HeadlessWorld world;
    DataContainer container;
    UserProfile profile{container};
    int walletEvents = 0;
    int inventoryEvents = 0;
    // Declared last and so destroyed first, while the profile and the counters its handlers write
    // to still exist.
    engine::Lifetime listening;
    ProfileFixture() {
        profile.OnWalletUpdate.Subscribe(listening.Token(), [this] { ++walletEvents; });
        profile.OnInventoryUpdated.Subscribe(listening.Token(), [this] { ++inventoryEvents; });
    }
};
}  // namespace

TEST_F(ProfileFixture, NewProfileStartsAtLevelZeroWithAnEmptyWallet) {
    EXPECT_EQ(profile.Level(), 0);
    EXPECT_FALSE(profile.LastLevelResult().has_value());
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 0);
    EXPECT_FALSE(profile.HasItem("Coins"));
    EXPECT_FALSE(profile.DataInitialized());
    // Nothing here calls Save, so building the container and the profile must be enough to put
    // both files on disk.
    EXPECT_TRUE(std::filesystem::exists(savetest::SavesDir() / "UserInventory.sav"));
    EXPECT_TRUE(std::filesystem::exists(savetest::SavesDir() / "PlayerData.sav"));
}

// One attempt to add amount to a balance of start; count is the balance expected afterwards. A
// refusal leaves start untouched: 30 with -50 stays 30, and a sum 4 past the int32 maximum is
// refused, not clamped.
struct WalletCase {
    int32_t start;
    int32_t amount;
    bool accepted;
    int32_t count;
};

TEST_F(ProfileFixture, WalletUpdatesAreRefusedBelowZeroAndRaiseTheEventOnlyWhenAccepted) {
    const WalletCase cases[] = {
        {0, 30, true, 30},
        {30, -50, false, 30},
        {30, -30, true, 0},
        {std::numeric_limits<int32_t>::max() - 1, 5, false, std::numeric_limits<int32_t>::max() - 1},
    };
    for (const auto& c : cases) {
        profile.ResetWallet("Coins");
        profile.AddItem("Coins", c.start);
        // ResetWallet raises the wallet event itself, so the counter is cleared just before the
        // call being tested.
        walletEvents = 0;
        EXPECT_EQ(profile.TryUpdateWallet("Coins", c.amount), c.accepted) << c.start << " + " << c.amount;
        EXPECT_EQ(profile.GetCurrencyCount("Coins"), c.count) << c.start << " + " << c.amount;
        EXPECT_EQ(walletEvents, c.accepted ? 1 : 0) << c.start << " + " << c.amount;
    }
}

// An unknown item counts as 0, so -1 is refused, yet an entry of 0 remains. HasItem therefore does
// not mean that the player owns at least one.
TEST_F(ProfileFixture, RefusedUpdateOfAnUnknownItemStillCreatesItsEntry) {
    EXPECT_FALSE(profile.TryUpdateItem("key", -1));
    EXPECT_TRUE(profile.HasItem("key"));
    EXPECT_EQ(profile.GetItemCount("key"), 0);
    EXPECT_EQ(inventoryEvents, 0);
    EXPECT_TRUE(profile.TryUpdateItem("key", 2));
    EXPECT_EQ(inventoryEvents, 1);
}

TEST_F(ProfileFixture, AddItemHasNoLowerBoundAndSaturatesAtTheTop) {
    profile.AddItem("gem", -5);
    EXPECT_EQ(profile.GetItemCount("gem"), -5);
    EXPECT_EQ(inventoryEvents, 1);
    // From -5 this gives the maximum less 5, which still fits; the next 100 would pass the top and
    // is held there.
    profile.AddItem("gem", std::numeric_limits<int32_t>::max());
    profile.AddItem("gem", 100);
    EXPECT_EQ(profile.GetItemCount("gem"), std::numeric_limits<int32_t>::max());
}

TEST_F(ProfileFixture, ResetsRaiseTheirEvents) {
    profile.AddItem("Coins", 9);
    profile.ResetWallet("Coins");
    profile.ResetItem("hat");
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 0);
    EXPECT_TRUE(profile.HasItem("hat"));
    EXPECT_EQ(walletEvents, 1);
    // AddItem raises the inventory event even for "Coins", so the two are from AddItem and
    // ResetItem, and the single wallet event is from ResetWallet.
    EXPECT_EQ(inventoryEvents, 2);
}

TEST_F(ProfileFixture, LevelAndLastLevelFactsSurviveASaveAndARestart) {
    profile.UpPlayerLevel();
    profile.UpPlayerLevel();
    profile.SetLastLevelResult("lose");
    profile.SetLastLevelProgress(1.0f);
    profile.SetStartLevelTime(1'700'000'000);
    profile.SetLastLevelNumber(3);
    profile.SetInstallTime(42);
    container.Save();

    // The first container is still alive, but the new one shares no object with it, so these
    // values have to come from the saved files.
    DataContainer restarted;
    UserProfile again(restarted);
    EXPECT_EQ(again.Level(), 2);
    EXPECT_EQ(again.LastLevelResult(), "lose");
    EXPECT_EQ(again.LastLevelProgress(), 1.0f);
    EXPECT_EQ(again.StartLevelTime(), 1'700'000'000);
    EXPECT_EQ(again.LastLevelNumber(), 3);
    EXPECT_EQ(again.InstallTime(), 42);
    EXPECT_TRUE(again.DataInitialized());
}
