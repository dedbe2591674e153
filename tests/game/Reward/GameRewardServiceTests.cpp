#include <gtest/gtest.h>

#include "engine/testing/HeadlessWorld.h"
#include "game/Reward/GameRewardService.h"
#include "game/Reward/LevelRewardProvider.h"
#include "game/Reward/RewardConfig.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"

using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::UserProfile;
using namespace Reward;

namespace {
struct RewardFixture : ::testing::Test {
    engine::testing::HeadlessWorld world;
    DataContainer container;
    UserProfile profile{container};
    GameRewardService service{profile};
    int walletEvents = 0;
    RewardFixture() {
        profile.OnWalletUpdate.Subscribe([this] { ++walletEvents; });
    }
};
}  // namespace

TEST_F(RewardFixture, CoinsAreCreditedUnderTheirWalletId) {
    service.GiveReward(GameResourceType::Coins, 50);
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 50);
    EXPECT_EQ(walletEvents, 1);
}

TEST_F(RewardFixture, AChargeBeyondTheWalletIsRefusedSilently) {
    service.GiveReward(GameResourceType::Coins, 5);
    walletEvents = 0;
    service.GiveReward(GameResourceType::Coins, -10);
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 5);
    EXPECT_EQ(walletEvents, 0);
}

TEST_F(RewardFixture, ResourceWithoutAWalletIdFailsAndCreditsNothing) {
    try {
        service.GiveReward(static_cast<GameResourceType>(7), 10);
        FAIL() << "expected a failure";
    } catch (const RewardException& e) {
        EXPECT_STREQ(e.what(), "Please, add string resource description for : 7");
    }
    EXPECT_EQ(walletEvents, 0);
    EXPECT_FALSE(profile.HasItem("7"));
}

TEST(LevelRewardProvider, HoldsTheRewardSetForTheLevel) {
    LevelRewardProvider provider;
    EXPECT_EQ(provider.Reward(), nullptr);
    RewardConfig config;
    config.amount = 25;
    provider.SetReward(&config);
    EXPECT_EQ(provider.Reward(), &config);
}
