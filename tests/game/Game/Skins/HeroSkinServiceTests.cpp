// Buying, granting and choosing hero skins against the real save system: what reaches the
// disk, and that a purchase killed halfway through its save keeps the coins and the skin
// together.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>

#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Skins/HeroSkinService.h"
#include "game/Infrastructure/UserProfile/HeroSkinsData.h"
#include "packages/savesystem/Runtime/Base/AtomicFile.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"
#include "tests/packages/savesystem/KilledSave.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::savesystem::Runtime::Base::AtomicFile;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::UserProfile;
using Game::Skins::HeroSkinConfig;
using Game::Skins::HeroSkinsConfig;
using Game::Skins::HeroSkinService;
using Game::Skins::SkinPurchase;
using Infrastructure::UserProfile::HeroSkinsData;
using namespace savetest;
namespace fs = std::filesystem;

namespace {

constexpr int kEmberPrice = 40;

std::shared_ptr<HeroSkinConfig> Skin(const char* id, int price, bool vip = false) {
    auto skin = std::make_shared<HeroSkinConfig>();
    skin->id = id;
    skin->title = id;
    skin->price = price;
    skin->vip = vip;
    return skin;
}

HeroSkinsConfig Catalogue() {
    HeroSkinsConfig config;
    config.skins = {Skin("classic", 0), Skin("ember", kEmberPrice), Skin("golden", 0, true)};
    return config;
}

// One run of the game's persistent side: the save system, the profile and the skins.
struct GameRun {
    HeroSkinsConfig config = Catalogue();
    DataContainer container;
    UserProfile profile{container};
    HeroSkinService skins{profile, container, config};

    int coins() const { return profile.GetCurrencyCount("Coins"); }
};

// Puts coins on disk, as a won level and a save would have.
void SaveCoins(int coins) {
    GameRun run;
    run.profile.TryUpdateWallet("Coins", coins);
    ASSERT_TRUE(run.container.Save());
}

}  // namespace

TEST(HeroSkins, ASaveWithoutTheSkinsFileOrWithUnknownIdsIsTheDefaultSkinOnly) {
    struct Case {
        const char* name;
        const char* file;  // HeroSkinsData.sav, or null for none
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"ids the catalogue does not list",
         R"({"$type": "Infrastructure.UserProfile.HeroSkinsData, Assembly-CSharp",
             "ownedSkins": {"$type": "System.Collections.Generic.List`1[[System.String, mscorlib]], mscorlib",
                            "$values": ["dragon", ""]},
             "chosenSkin": "dragon"})"},
        {"a chosen skin never bought", R"({"chosenSkin": "ember"})"},
        {"not a list of ids", R"({"ownedSkins": {"$values": [3]}, "chosenSkin": "ember"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::HeadlessWorld world;
        if (c.file) WriteText(SavesDir() / "HeroSkinsData.sav", c.file);
        GameRun run;
        EXPECT_TRUE(run.skins.Owns("classic"));
        EXPECT_FALSE(run.skins.Owns("ember"));
        EXPECT_FALSE(run.skins.Owns("dragon"));
        ASSERT_NE(run.skins.ChosenSkin(), nullptr);
        EXPECT_EQ(run.skins.ChosenSkin()->id, "classic");
    }
}

// The first start writes the record in the save files' format: the default skin only.
TEST(HeroSkins, ANewGameWritesTheSkinsFileWithTheDefaultSkinOnly) {
    engine::testing::HeadlessWorld world;
    GameRun run;
    EXPECT_EQ(ReadText(SavesDir() / "HeroSkinsData.sav"), Golden("HeroSkinsData.new.sav"));
}

TEST(HeroSkins, ABoughtSkinAndItsChoiceComeBackAfterARestart) {
    engine::testing::HeadlessWorld world;
    SaveCoins(100);
    {
        GameRun run;
        int changes = 0;
        run.skins.OnSkinsChange.Subscribe([&] { ++changes; });
        EXPECT_EQ(run.skins.Buy("ember"), SkinPurchase::Bought);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(run.coins(), 100 - kEmberPrice);
        EXPECT_EQ(run.skins.ChosenSkin()->id, "ember");
        EXPECT_EQ(run.skins.Buy("ember"), SkinPurchase::AlreadyOwned);
        EXPECT_EQ(run.coins(), 100 - kEmberPrice) << "an owned skin is never paid twice";
        EXPECT_TRUE(run.skins.Choose("classic"));
        EXPECT_FALSE(run.skins.Choose("golden")) << "not owned";
        EXPECT_TRUE(run.container.Save());
    }
    GameRun next;
    EXPECT_EQ(next.coins(), 100 - kEmberPrice);
    EXPECT_TRUE(next.skins.Owns("ember"));
    EXPECT_EQ(next.skins.ChosenSkin()->id, "classic");
}

// A purchase saves at once: the coins it took reach the disk with the skin, not at the next
// focus loss, when the game may already be gone.
TEST(HeroSkins, APurchaseIsOnDiskAsSoonAsItIsMade) {
    engine::testing::HeadlessWorld world;
    SaveCoins(kEmberPrice);
    GameRun run;
    ASSERT_EQ(run.skins.Buy("ember"), SkinPurchase::Bought);
    GameRun reader;  // another process's view of the files, the same moment
    EXPECT_EQ(reader.coins(), 0);
    EXPECT_TRUE(reader.skins.Owns("ember"));
}

TEST(HeroSkins, ASkinThatCostsMoreThanTheWalletOrNeedsAVideoIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        int coins;
        const char* skin;
        SkinPurchase result;
    };
    const Case cases[] = {
        {"no coins at all", 0, "ember", SkinPurchase::TooFewCoins},
        {"one coin short", kEmberPrice - 1, "ember", SkinPurchase::TooFewCoins},
        {"the VIP skin", 1000, "golden", SkinPurchase::NeedsVideo},
        {"a skin the catalogue does not list", 1000, "dragon", SkinPurchase::UnknownSkin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::HeadlessWorld world;
        if (c.coins > 0) SaveCoins(c.coins);
        GameRun run;
        const std::string inventoryBefore = ReadText(SavesDir() / "UserInventory.sav");
        const std::string skinsBefore = ReadText(SavesDir() / "HeroSkinsData.sav");
        const bool hadCoinsEntry = run.profile.HasItem("Coins");
        int changes = 0, walletUpdates = 0;
        run.skins.OnSkinsChange.Subscribe([&] { ++changes; });
        run.profile.OnWalletUpdate.Subscribe([&] { ++walletUpdates; });

        EXPECT_EQ(run.skins.Buy(c.skin), c.result);
        EXPECT_EQ(run.coins(), c.coins);
        EXPECT_EQ(run.profile.HasItem("Coins"), hadCoinsEntry) << "not even an empty wallet entry";
        EXPECT_FALSE(run.skins.Owns(c.skin));
        EXPECT_EQ(run.skins.ChosenSkin()->id, "classic");
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(walletUpdates, 0);
        EXPECT_EQ(ReadText(SavesDir() / "UserInventory.sav"), inventoryBefore);
        EXPECT_EQ(ReadText(SavesDir() / "HeroSkinsData.sav"), skinsBefore);
    }
}

TEST(HeroSkins, OnlyAVipSkinIsGrantedForAVideo) {
    engine::testing::HeadlessWorld world;
    GameRun run;
    EXPECT_FALSE(run.skins.GrantForVideo("ember"));
    EXPECT_FALSE(run.skins.Owns("ember"));
    EXPECT_TRUE(run.skins.GrantForVideo("golden"));
    EXPECT_EQ(run.skins.ChosenSkin()->id, "golden");
    GameRun next;
    EXPECT_TRUE(next.skins.Owns("golden")) << "saved at once";
}

namespace {

using Stage = AtomicFile::Stage;
constexpr Stage kStages[] = {Stage::Created, Stage::PartWritten, Stage::Written, Stage::Flushed,
                             Stage::Replaced};
// A save writes three records (the inventory, the player data, the skins) and its marker.
constexpr int kFilesPerSave = 4;

}  // namespace

// Each round kills a buying child at one point of the purchase's save point (before a byte
// of a file, halfway through it, after it, after its flush, after its rename; walked over the
// three records, the marker and the renames between them) and starts the game again: it
// has either the old coins and no skin, or the coins paid and the skin bought and worn.
TEST(HeroSkins, APurchaseKilledAtAnyPointOfItsSaveLeavesBothOrNeither) {
    engine::testing::HeadlessWorld world;
    int keptBoth = 0, keptNeither = 0;
    for (int round = 0; round < static_cast<int>(std::size(kStages)) * kFilesPerSave; ++round) {
        const Stage stage = kStages[round % std::size(kStages)];
        const int hits = 1 + round / static_cast<int>(std::size(kStages));
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << ", stage " << static_cast<int>(stage) << ", write " << hits);
        fs::remove_all(SavesDir());
        SaveCoins(100);

        const KilledRun killed = RunKilledAt(stage, hits, [] {
            GameRun run;
            run.skins.Buy("ember");
        });
        ASSERT_TRUE(killed.forked);
        ASSERT_TRUE(killed.stopped) << "the buying child never reached the stop point";
        ASSERT_TRUE(killed.killed) << "the child ended by itself";

        GameRun next;
        if (next.skins.Owns("ember")) {
            ++keptBoth;
            EXPECT_EQ(next.coins(), 100 - kEmberPrice);
            EXPECT_EQ(next.skins.ChosenSkin()->id, "ember");
        } else {
            ++keptNeither;
            EXPECT_EQ(next.coins(), 100);
            EXPECT_EQ(next.skins.ChosenSkin()->id, "classic");
        }
    }
    // The walk reaches both sides of the save point's marker.
    EXPECT_GT(keptBoth, 0);
    EXPECT_GT(keptNeither, 0);
}
