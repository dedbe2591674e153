// Reloading changed asset files: what a file used, eviction so the next load reads the file
// again, and restoring the previous entries after a failed attempt.
#include <gtest/gtest.h>

#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {

// The 4 differs from the class default of 5, so a test that rewrites this file without the field
// can tell the old template from the new.
const char* kHand =
    R"({ "name": "Hand", "components": [ { "type": "TestHand", "fields": { "fingers": 4 } } ] })";
// Box uses other files in three ways: a configuration field, a field that names a prefab, and a
// nested prefab.
const char* kBox = R"({
  "name": "Box",
  "components": [ { "type": "TestRoot" },
                  { "type": "TestGrip", "fields": { "config": "Coins", "spawn": "prefabs/Spawned" } } ],
  "children": [ { "prefab": "prefabs/Hand" } ]
})";

void WriteBox(AssetWorld& w) {
    w.Write("resources/prefabs/Hand.json", kHand);
    w.Write("resources/prefabs/Spawned.json", R"({ "name": "Spawned" })");
    w.Write("resources/prefabs/Box.json", kBox);
    w.Write("configs/Coins.json", R"({ "type": "TestConfig", "fields": { "coins": 3 } })");
}

// Goes through the cache like any other load, so the number tells which version of Hand.json the
// current Box was built from. Box must load and contain a TestHand.
int32_t FingersOfBox() {
    return Resources::Load("prefabs/Box")->GetComponentInChildren<TestHand>()->fingers;
}

}  // namespace

TEST(AssetReload, FilesUsedByNameNestedPrefabsConfigurationsAndResourceFields) {
    AssetWorld w;
    WriteBox(w);
    ASSERT_NE(Resources::Load("prefabs/Box"), nullptr);
    // The file itself comes first, then what it names, with the component fields before the
    // children. The order is part of the comparison.
    EXPECT_EQ(w.db().FilesUsedBy("resources/prefabs/Box.json"),
              (std::vector<std::string>{"resources/prefabs/Box.json", "configs/Coins.json",
                                        "resources/prefabs/Spawned.json", "resources/prefabs/Hand.json"}));
    EXPECT_EQ(w.db().FilesUsedBy("resources/prefabs/Hand.json"),
              std::vector<std::string>{"resources/prefabs/Hand.json"});
}

TEST(AssetReload, EvictedFilesAreReadAgainAndTheirOldTemplatesGo) {
    AssetWorld w;
    WriteBox(w);
    ASSERT_EQ(FingersOfBox(), 4);
    w.Write("resources/prefabs/Hand.json", R"({ "name": "Hand", "components": [ { "type": "TestHand" } ] })");
    EXPECT_EQ(FingersOfBox(), 4) << "cached until evicted";

    // Taken while the old templates are cached. The evicted ones stay alive as long as old holds
    // them, so the counts can match again only after the block has closed.
    const int64_t before = Object::LiveCount();
    {
        AssetDatabase::Evicted old = w.db().Evict(w.db().FilesUsedBy("resources/prefabs/Box.json"));
        EXPECT_EQ(old.size(), 3u) << "Box, Hand and Coins; Spawned is named, never loaded";
        EXPECT_EQ(FingersOfBox(), 5);
    }
    EXPECT_EQ(Object::LiveCount(), before) << "the new templates replace the old ones";
}

TEST(AssetReload, RestoreAfterAFailedAttemptBringsBackTheOldEntriesAndDropsTheNewOnes) {
    AssetWorld w;
    WriteBox(w);
    GameObject* box = Resources::Load("prefabs/Box");
    const int64_t before = Object::LiveCount();
    // TestHend is not a known component, so Box fails to load through its nested Hand.
    w.Write("resources/prefabs/Hand.json", R"({ "name": "Hand", "components": [ { "type": "TestHend" } ] })");
    w.Write("resources/prefabs/Extra.json", R"({ "name": "Extra" })");
    // The last bracket in kBox closes the children list, so the new entry lands right after the
    // nested Hand.
    std::string withExtra = kBox;
    withExtra.replace(withExtra.rfind(']'), 1, R"(, { "prefab": "prefabs/Extra" } ])");
    w.Write("resources/prefabs/Box.json", withExtra);

    // Without the eviction the next load would be served from the cache and never see the
    // rewritten files. The old entries have to be kept for Restore.
    AssetDatabase::Evicted old = w.db().Evict(w.db().FilesUsedBy("resources/prefabs/Box.json"));
    EXPECT_FALSE(w.ProblemsOf("prefabs/Box").empty());
    // Extra loads on its own although Box failed. That makes it a new entry which Restore has to
    // drop.
    ASSERT_NE(Resources::Load("prefabs/Extra"), nullptr);
    w.db().Restore(std::move(old));

    // The same object, not an equal one, so pointers taken before the failed attempt still hold.
    EXPECT_EQ(Resources::Load("prefabs/Box"), box);
    EXPECT_EQ(FingersOfBox(), 4);
    EXPECT_EQ(Object::LiveCount(), before) << "nothing of the failed attempt stays";
    // Back to four files although Box.json on disk now names Extra: the restored entry, not the
    // file, answers here.
    EXPECT_EQ(w.db().FilesUsedBy("resources/prefabs/Box.json").size(), 4u);
}
