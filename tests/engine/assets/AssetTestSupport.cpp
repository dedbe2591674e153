/*
 * Registers the test components and configurations under the names that asset files use, and
 * provides the scratch folder and the world in which the asset tests load them. The registrations
 * are namespace-scope objects whose constructors do the work, so no test has to call anything
 * first. AssetWorld then ties folder and world together: it writes the project settings, starts a
 * world on that folder and opens a scene.
 */
#include "tests/engine/assets/AssetTestSupport.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>

using namespace engine;

namespace assets_test {
namespace {
const ConfigRegistration<TestConfig> kTestConfig("TestConfig", [](auto& type) {
    type.Field("coins", &TestConfig::coins);
    type.Field("names", &TestConfig::names);
});
const ConfigRegistration<OtherConfig> kOtherConfig("OtherConfig", [](auto& type) {
    type.Field("ratio", &OtherConfig::ratio);
});
const ComponentRegistration<TestRoot> kTestRoot("TestRoot", [](auto& type) {
    type.Field("speed", &TestRoot::speed);
    type.Field("lives", &TestRoot::lives);
});
const ComponentRegistration<TestHand> kTestHand("TestHand", [](auto& type) {
    type.Field("fingers", &TestHand::fingers);
});
// An abstract type can be registered although no file may place it; TestHeavy takes its weight
// field from this entry.
const ComponentRegistration<TestBase> kTestBase("TestBase",
                                                [](auto& type) { type.Field("weight", &TestBase::weight); });
const ComponentRegistration<TestHeavy> kTestHeavy("TestHeavy", [](auto& type) {
    // The word template is required because type has a deduced type here; without it the compiler
    // would read the < as a comparison.
    type.template Inherits<TestBase>();
    type.Field("stuck", &TestHeavy::stuck);
});
// The Propose value says where to look for a reference that the file leaves out. References are
// required unless marked Optional, so a TestGrip without a hand in reach is an error, while
// sameRoot may stay empty.
const ComponentRegistration<TestGrip> kTestGrip("TestGrip", [](auto& type) {
    type.Reference("root", &TestGrip::root, Propose::SelfOrAncestors);
    type.Reference("hand", &TestGrip::hand, Propose::SelfOrDescendants);
    type.Reference("sameRoot", &TestGrip::sameRoot, Propose::SameObject).Optional();
    type.Reference("hands", &TestGrip::hands, Propose::SelfOrDescendants);
    type.Field("target", &TestGrip::target).Optional();
    type.Field("pivot", &TestGrip::pivot).Optional();
    type.Field("config", &TestGrip::config);
    type.Field("spawn", &TestGrip::spawn);
});
}  // namespace

AssetFolder::AssetFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for several folders within one process.
    _path = std::filesystem::temp_directory_path() /
            ("lanternfall-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left behind by an earlier run may have this very name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

AssetFolder::~AssetFolder() {
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::filesystem::remove_all(_path, ec);
}

void AssetFolder::Write(const std::string& relative, const std::string& text) const {
    auto file = _path / relative;
    // An ofstream does not create directories, so "resources/prefabs/Hand.json" needs its parents
    // made first.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on its way
    // to the file before the next call reads it.
    std::ofstream(file) << text;
}

AssetWorld::AssetWorld() {
    // Has to come before the world is created, which is given this folder as its assets path.
    Write("project/ProjectSettings.json",
          R"({ "layers": ["Default", "", "", "", "", "UI", "", "", "Hero", "IgnoreHero"],
               "ignoredCollisions": [["Hero", "IgnoreHero"]] })");
    EngineSettings settings;
    settings.assetsPath = folder.path();
    world = std::make_unique<engine::testing::HeadlessWorld>(settings);
    world->LoadScene("Test", [](Scene&) {});
}

// Only AssetError is turned into a result; any other exception goes on to the test and fails it.
std::vector<AssetProblem> AssetWorld::ProblemsOf(const std::string& path) {
    try {
        Resources::Load(path);
    } catch (const AssetError& e) {
        return e.problems();
    }
    return {};
}

std::vector<std::string> SortedProblems(const engine::ValidationReport& report) {
    std::vector<std::string> out;
    for (const auto& p : report.problems) out.push_back(p.ToString());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace assets_test
