// UI frame costs: laying out and drawing 100 unchanged labels (the glyph runs are cached),
// the same with every label's text changing each frame, and a 60-element HUD's draw list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Each benchmark here builds its HeadlessWorld and sets the screen size before calling this, so
// the canvas is created inside that world and meets a 1080 by 1920 screen.
Canvas& MakeCanvas() {
    auto& go = GameObject::Create("Canvas");
    auto& canvas = go.AddComponent<Canvas>();
    go.AddComponent<CanvasScaler>();
    return canvas;
}

// Adds a child with the given size and position and hands back its RectTransform, not the object,
// so callers go on through gameObject() to attach the Image or Text. Anchors keep their defaults.
RectTransform& Element(GameObject& parent, const std::string& name, Vector2 size, Vector2 pos) {
    auto& rt = RectTransformOf(parent.CreateChild(name));
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    return rt;
}

// Fills rows of four, left to right. Index 5 is column 1 of row 1, so x = 250 - 400 = -150 and y =
// 70 - 900 = -830; the hundredth label ends up at y = 780. The returned pointers own nothing and
// are good only while the labels' objects live.
std::vector<Text*> MakeLabels(GameObject& parent, int count) {
    std::vector<Text*> labels;
    for (int i = 0; i < count; ++i) {
        auto& t = Element(parent, "Label", {300, 60}, {(i % 4) * 250.0f - 400, (i / 4) * 70.0f - 900})
                      .gameObject()
                      .AddComponent<Text>();
        // The number makes each label's string different, so no two labels ask for the same run of
        // text.
        t.text = "Level " + std::to_string(i + 1) + " coins";
        t.fontSize = 36;
        t.alignment = TextAnchor::MiddleCenter;
        labels.push_back(&t);
    }
    return labels;
}

// Nothing inside the loop touches a label, so only the first pass can meet text that was never
// laid out; later passes measure the cached case.
void BM_TextLayout100LabelsUnchanged(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    Screen::SetSize(1080, 1920);
    Canvas& canvas = MakeCanvas();
    MakeLabels(canvas.gameObject(), 100);
    UiDrawList list;
    for (auto _ : state) {
        list.Clear();
        UiSystem::Get().BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    // The list is cleared at the start of a pass, not at its end, so after the loop it still holds
    // the last frame's quads.
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_TextLayout100LabelsUnchanged)->Unit(benchmark::kMicrosecond);

void BM_TextLayout100LabelsChangedEveryFrame(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    Screen::SetSize(1080, 1920);
    Canvas& canvas = MakeCanvas();
    auto labels = MakeLabels(canvas.gameObject(), 100);
    UiDrawList list;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The counter has gone up before this line, so a label never keeps the text of the frame
        // before. Building and assigning the 100 strings is part of the measured time.
        for (Text* t : labels) t->text = "Coins " + std::to_string(frame);
        list.Clear();
        UiSystem::Get().BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
}
BENCHMARK(BM_TextLayout100LabelsChangedEveryFrame)->Unit(benchmark::kMicrosecond);

// A game HUD: 12 buttons with an icon and a caption, a timer, a level label, 3 stars, a
// radial ring, a progress bar and its frame, panels under canvas groups: 60 elements.
void BM_Hud60ElementsDrawList(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    Screen::SetSize(1080, 1920);
    Canvas& canvas = MakeCanvas();
    GameObject& root = canvas.gameObject();
    int elements = 0;
    auto& top = Element(root, "TopPanel", {1000, 200}, {0, 800}).gameObject();
    top.AddComponent<CanvasGroup>().alpha = 0.9f;
    top.AddComponent<Image>().sprite = Sprite::Shape(UiShape::RoundedRectangle, 24);
    auto& bottom = Element(root, "BottomPanel", {1000, 300}, {0, -800}).gameObject();
    bottom.AddComponent<CanvasGroup>();
    bottom.AddComponent<Image>().color = {0, 0, 0, 0.3f};
    elements += 2;
    for (int i = 0; i < 12; ++i) {
        // The first six buttons go to the top panel and the rest to the bottom one. The column
        // restarts with i % 6, so button 7 is at x = 160 - 400 = -240 in the bottom panel.
        GameObject& parent = i < 6 ? top : bottom;
        auto& b = Element(parent, "Button", {140, 140}, {(i % 6) * 160.0f - 400, 0}).gameObject();
        b.AddComponent<Image>().sprite = Sprite::Shape(UiShape::Circle);
        b.AddComponent<Button>();
        Element(b, "Icon", {80, 80}, {0, 10}).gameObject().AddComponent<Image>().sprite =
            Sprite::Shape(i % 2 ? UiShape::Star : UiShape::Arrow);
        auto& caption = Element(b, "Caption", {140, 40}, {0, -50}).gameObject().AddComponent<Text>();
        caption.text = "Item " + std::to_string(i);
        caption.fontSize = 24;
        caption.alignment = TextAnchor::MiddleCenter;
        elements += 3;
    }
    auto& timer = Element(root, "Timer", {300, 80}, {0, 600}).gameObject().AddComponent<Text>();
    timer.text = "00:42";
    timer.fontSize = 60;
    auto& level = Element(root, "Level", {400, 80}, {0, 500}).gameObject().AddComponent<Text>();
    level.text = "Level 7";
    level.fontSize = 60;
    elements += 2;
    for (int i = 0; i < 3; ++i) {
        Element(root, "Star", {90, 90}, {i * 100.0f - 100, 400}).gameObject().AddComponent<Image>().sprite =
            Sprite::Shape(UiShape::Star);
        ++elements;
    }
    auto& ring = Element(root, "Ring", {160, 160}, {300, 0}).gameObject().AddComponent<Image>();
    ring.sprite = Sprite::Shape(UiShape::Ring, 0.25f);
    ring.type = ImageType::Filled;
    ring.fillAmount = 0.6f;
    auto& frame = Element(root, "BarFrame", {600, 40}, {0, 300}).gameObject();
    frame.AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
    auto& fill = Element(frame, "Fill", {600, 40}, {0, 0}).gameObject().AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.3f;
    elements += 3;
    // The elements above add up to 2 + 36 + 2 + 3 + 3 = 46, so this adds 14 coins to reach 60.
    // Keep the running count right when adding elements, because the loop relies on it.
    for (; elements < 60; ++elements)
        Element(root, "Decor", {40, 40}, {elements * 10.0f - 400, -300})
            .gameObject()
            .AddComponent<Image>()
            .sprite = Sprite::Shape(UiShape::Coin);

    UiDrawList list;
    int frameNo = 0;
    for (auto _ : state) {
        // A HUD that lives: the ring fills and the timer ticks every 60 frames.
        ring.fillAmount = static_cast<float>(frameNo % 100) / 100.0f;
        // The increment happens here, so the ring above used the count before it: 0 on the first
        // pass, then 0.01. The timer's text changes on frame 60 and then every 60th, leaving it
        // untouched on the 59 between.
        if (++frameNo % 60 == 0) timer.text = "00:" + std::to_string(frameNo / 60);
        list.Clear();
        UiSystem::Get().BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["elements"] = elements;
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_Hud60ElementsDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

// This macro defines main, so the file has to be linked as a program of its own.
BENCHMARK_MAIN();
