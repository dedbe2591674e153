// The plan of Level_2 (--plan): drawing it (the rules, the navigation bake, the
// rasteriser at 3 samples per pixel) and encoding it as a PNG.
#include <benchmark/benchmark.h>

#include <string>

#include "devtools/Plan/LevelPlan.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

void BM_PlanDraw(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    engine::GameObject* level = engine::AssetDatabase::Current().LoadPrefab("levels/Level_2");
    for (auto _ : state) {
        auto picture = Tools::Plan::LevelPlan::Draw(*level, "Level_2");
        benchmark::DoNotOptimize(picture.rgba.data());
    }
}
BENCHMARK(BM_PlanDraw)->Unit(benchmark::kMillisecond);

void BM_PlanPng(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    engine::GameObject* level = engine::AssetDatabase::Current().LoadPrefab("levels/Level_2");
    const auto picture = Tools::Plan::LevelPlan::Draw(*level, "Level_2");
    const auto file = world.dataDir() / "plan.png";
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::WritePng(file, picture.width, picture.height, picture.rgba, error));
    }
}
BENCHMARK(BM_PlanPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
