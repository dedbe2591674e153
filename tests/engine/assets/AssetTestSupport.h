#pragma once
// Small registered components and a scratch assets folder shared by the asset tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessWorld.h"

namespace assets_test {

struct TestConfig : engine::ConfigAsset {
    int32_t coins = 10;
    std::vector<std::string> names;
};
struct OtherConfig : engine::ConfigAsset {
    float ratio = 0.5f;
};

struct TestRoot : engine::Component {
    float speed = 1.5f;
    int32_t lives = 3;
};
struct TestHand : engine::Component {
    int32_t fingers = 5;
};
struct TestBase : engine::Component {
    virtual void Kind() = 0;
    float weight = 1;
};
struct TestHeavy : TestBase {
    void Kind() override {}
    bool stuck = false;
};
struct TestGrip : engine::Component {
    engine::Ref<TestRoot> root;                // self or ancestors, required
    engine::Ref<TestHand> hand;                // self or descendants, required
    engine::Ref<TestRoot> sameRoot;            // same object, optional
    std::vector<engine::Ref<TestHand>> hands;  // self or descendants
    engine::Ref<engine::GameObject> target;    // set by the file, optional
    engine::Ref<engine::Transform> pivot;      // set by the file, optional
    std::shared_ptr<TestConfig> config;
    engine::PrefabRef<> spawn;
    bool awakeSawHand = false;
    int32_t awakes = 0;
    void Awake() override {
        ++awakes;
        awakeSawHand = static_cast<bool>(hand);
    }
};
// Not registered: Instantiate must refuse it.
struct Unregistered : engine::Component {};

// A fresh assets folder; files are written relative to it.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    void Write(const std::string& relative, const std::string& text) const;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A headless world over a scratch assets folder.
struct AssetWorld {
    AssetFolder folder;
    std::unique_ptr<engine::testing::HeadlessWorld> world;

    AssetWorld();
    void Write(const std::string& relative, const std::string& text) const { folder.Write(relative, text); }
    engine::AssetDatabase& db() { return engine::AssetDatabase::Current(); }
    // Every problem loading the resource reports (empty when it loads).
    std::vector<engine::AssetProblem> ProblemsOf(const std::string& path);
};

// A validation report's problems as text, sorted (the validator's order is not part of
// what a test checks).
std::vector<std::string> SortedProblems(const engine::ValidationReport& report);

}  // namespace assets_test
