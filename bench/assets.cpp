// Asset loading figures: parsing and instantiating a level of 300 objects and 900
// components, cold and from the cache, and validating a folder of 100 files.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/PlayerLoop.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

namespace {

// One number, one vector and one flag to read per object. The generated JSON sets mass and
// velocity and leaves kinematic at its default.
struct BenchBody : Component {
    float mass = 1;
    Vector3 velocity{0, 0, 0};
    bool kinematic = false;
};
struct BenchTag : Component {
    std::string label;
    int32_t group = 0;
    Color tint;
};
// Two references to sibling component types. The generated JSON gives this component no fields at
// all, so neither target is named there.
struct BenchLink : Component {
    Ref<BenchBody> body;
    Ref<BenchTag> tag;
};
// The string is the type name that Object() writes into its JSON, and the field names must match
// the keys there too. The registrations are namespace-scope constants, so they are in place before
// a benchmark loads a file.
const ComponentRegistration<BenchBody> kBody("BenchBody", [](auto& t) {
    t.Field("mass", &BenchBody::mass);
    t.Field("velocity", &BenchBody::velocity);
    t.Field("kinematic", &BenchBody::kinematic);
});
const ComponentRegistration<BenchTag> kTag("BenchTag", [](auto& t) {
    t.Field("label", &BenchTag::label);
    t.Field("group", &BenchTag::group);
    t.Field("tint", &BenchTag::tint);
});
const ComponentRegistration<BenchLink> kLink("BenchLink", [](auto& t) {
    t.Reference("body", &BenchLink::body, Propose::SelfOrAncestors);
    t.Reference("tag", &BenchLink::tag, Propose::SameObject);
});

// Doubled braces are literal braces to fmt; only the two single pairs are filled, with the index
// and the children. Object(3, "") gives an object named O3 with an empty children array. The
// children text goes in as it is, so it must already be comma-separated JSON.
std::string Object(int i, const std::string& children) {
    return fmt::format(R"({{ "name": "O{}", "transform": {{ "position": [1, 2, 3], "rotation": [0, 45, 0] }},
      "components": [
        {{ "type": "BenchBody", "fields": {{ "mass": 2.5, "velocity": [0, 1, 0] }} }},
        {{ "type": "BenchTag", "fields": {{ "label": "t", "group": 3, "tint": "#FF8800FF" }} }},
        {{ "type": "BenchLink" }} ],
      "children": [{}] }})",
                       i, children);
}

// A unit of 10 objects: a root with 9 children.
std::string Unit() {
    std::string children;
    for (int i = 1; i < 10; ++i) {
        // The comma goes before each child but the first, because JSON allows no trailing comma.
        if (i > 1) children += ",";
        children += Object(i, "");
    }
    return Object(0, children);
}

// Owns a temporary asset folder and the headless world that reads from it. The constructor writes
// the files first and starts the world last; the destructor goes the other way.
class BenchAssets {
public:
    BenchAssets() {
        // The process id keeps two runs at the same time out of each other's files.
        _dir = std::filesystem::temp_directory_path() /
               ("lanternfall-bench-assets-" + std::to_string(::getpid()));
        // Process ids are reused, so a run that was cut short may have left a folder of this name.
        // Removing a folder that does not exist does nothing.
        std::filesystem::remove_all(_dir);
        Write("resources/units/Unit.json", Unit());
        // The level places 30 units: 300 objects, 900 components, in a short file; the flat
        // level spells the same tree out in one file.
        std::string units;
        for (int i = 0; i < 30; ++i) {
            if (i) units += ",";
            units +=
                fmt::format(R"({{ "prefab": "units/Unit", "transform": {{ "position": [{}, 0, 0] }} }})", i);
        }
        // Joined with + and not through fmt, so the braces here are single.
        Write("resources/levels/Level.json", R"({ "name": "Level", "children": [)" + units + "] }");
        std::string flat;
        for (int i = 0; i < 30; ++i) {
            if (i) flat += ",";
            flat += Unit();
        }
        Write("resources/levels/Flat.json", R"({ "name": "Level", "children": [)" + flat + "] }");
        // Each file holds a whole unit, so validation covers 100 x 10 = 1000 objects and 3000
        // components.
        for (int i = 0; i < 100; ++i) Write("validate/resources/p" + std::to_string(i) + ".json", Unit());
        EngineSettings settings;
        settings.assetsPath = _dir;
        _world = std::make_unique<engine::testing::HeadlessWorld>(settings);
        _world->LoadScene("Bench", [](Scene&) {});
    }
    ~BenchAssets() {
        // The world has this folder as its assets path, so it is shut down before the files go.
        _world.reset();
        std::filesystem::remove_all(_dir);
    }
    const std::filesystem::path& dir() const { return _dir; }

private:
    void Write(const std::string& rel, const std::string& text) {
        auto file = _dir / rel;
        // An ofstream does not create missing folders. The temporary stream below closes at the
        // end of its statement, so the file is complete when Write returns.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path _dir;
    std::unique_ptr<engine::testing::HeadlessWorld> _world;
};

// Built on the first call and shared by the benchmarks after that, then destroyed at program exit.
// Callers call it ahead of their timed loop, so writing the files is never measured.
BenchAssets& Assets() {
    static BenchAssets assets;
    return assets;
}

// Counts the object itself and everything below it: a unit gives 10, and the flat level 1 + 30 x
// 10 = 301 with its root.
size_t Count(const GameObject& o) {
    size_t n = 1;
    for (auto& c : o.children()) n += Count(*c);
    return n;
}

void LevelCold(benchmark::State& state, const char* path) {
    // Called only for its side effect: the files and the world must exist before the first Load.
    Assets();
    size_t objects = 0;
    for (auto _ : state) {
        GameObject& level = Instantiate(*Resources::Load(path));
        // Tearing down the copy and the cache is not part of the figure.
        state.PauseTiming();
        objects = Count(level);
        PlayerLoop::DestroyNow(level);
        // Makes the next iteration parse the files again; without it only the first iteration
        // would be cold.
        AssetDatabase::Current().Clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_LevelParseAndInstantiateCold(benchmark::State& state) {
    LevelCold(state, "levels/Level");
}
void BM_FlatLevelParseAndInstantiateCold(benchmark::State& state) {
    LevelCold(state, "levels/Flat");
}

void BM_LevelInstantiateFromCache(benchmark::State& state) {
    Assets();
    // Loaded once outside the loop, so only Instantiate is timed. Nothing in the loop clears the
    // asset database, so the same source serves each iteration.
    GameObject* level = Resources::Load("levels/Level");
    for (auto _ : state) {
        GameObject& copy = Instantiate(*level);
        state.PauseTiming();
        // Without this the copies would pile up in the scene from one iteration to the next.
        PlayerLoop::DestroyNow(copy);
        state.ResumeTiming();
    }
}

void BM_Validate100Files(benchmark::State& state) {
    Assets();
    // A separate database rooted at the validate folder, so the unit and level files written for
    // the other benchmarks are not counted.
    AssetDatabase db(Assets().dir() / "validate");
    size_t files = 0;
    for (auto _ : state) {
        // Drops what the previous pass loaded, so each pass starts cold.
        db.Clear();
        ValidationReport report = ValidateAssets(db);
        files = report.files;
        // A problem in a file turns the run into an error instead of a figure; only the first one
        // is shown.
        if (!report.problems.empty()) state.SkipWithError(report.problems.front().ToString().c_str());
    }
    state.counters["files"] = static_cast<double>(files);
}

}  // namespace

BENCHMARK(BM_LevelParseAndInstantiateCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatLevelParseAndInstantiateCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelInstantiateFromCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Validate100Files)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
