/*
 * Gives UI tests a fixture that owns the world, creates canvases, elements and images, collects
 * the draw list and feeds in pointer input. A test builds its objects first, then either draws or
 * sends input. Input takes effect through a world step, while Draw() asks the UI system directly
 * and runs no frame. The objects belong to the world, so the references returned by the helpers
 * are valid only as long as their objects exist there.
 */
#pragma once
// A headless world with a portrait screen and helpers to build UI from code and touch it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::testing {

class UiTest : public ::testing::Test {
protected:
    // The world is a member and is therefore constructed before this body runs. Canvases are made
    // later, by the tests, and meet the 1080 x 1920 size.
    UiTest() { Screen::SetSize(1080, 1920); }
    // The screen size is static and would otherwise carry over into the next test. The world is
    // destroyed only after this body.
    ~UiTest() override { Screen::SetSize(540, 960); }

    engine::testing::HeadlessWorld world;

    // An overlay canvas with a 1080 x 1920 scaler.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& go = GameObject::Create(name);
        auto& canvas = go.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        go.AddComponent<CanvasScaler>();
        return canvas;
    }
    // A child element: anchored at the parent's centre unless told otherwise.
    static RectTransform& MakeElement(GameObject& parent, const std::string& name, Vector2 size,
                                      Vector2 position = {0, 0}) {
        auto& go = parent.CreateChild(name);
        auto& rt = RectTransformOf(go);
        rt.sizeDelta = size;
        rt.anchoredPosition = position;
        return rt;
    }
    // Siblings are drawn in the order they are created, so of two overlapping images the later one
    // is on top and is hit first.
    static Image& MakeImage(GameObject& parent, const std::string& name, Vector2 size,
                            Vector2 position = {0, 0}) {
        return MakeElement(parent, name, size, position).gameObject().AddComponent<Image>();
    }

    UiSystem& ui() { return UiSystem::Get(); }
    // Starts from an empty list each time and returns it by value, so a test can keep one result
    // and compare it with a later one.
    UiDrawList Draw() {
        UiDrawList list;
        ui().BuildDrawList(list);
        return list;
    }
    // Queues pointer input for the next frame and steps it.
    void Pointer(input::InputEventType type, Vector2 p, int id = 0) {
        // Each event gets a frame of its own: it is queued first and handled during the step, so
        // handlers have run when this returns. A tap therefore takes two frames.
        input::InputSystem::Get().Queue(input::InputEvent::Pointer(type, id, p));
        world.Step();
    }
    void Down(Vector2 p, int id = 0) { Pointer(input::InputEventType::PointerDown, p, id); }
    void Move(Vector2 p, int id = 0) { Pointer(input::InputEventType::PointerMove, p, id); }
    void Up(Vector2 p, int id = 0) { Pointer(input::InputEventType::PointerUp, p, id); }
    void Tap(Vector2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
};

// Compares two opposite corners, 0 as the minimum and 2 as the maximum, which fixes an
// axis-aligned rectangle. The pointer must lead to at least three corners.
inline void ExpectCorners(const Vector2* corners, Rect expected, float tol = 0.01f) {
    EXPECT_NEAR(corners[0].x, expected.xMin(), tol);
    EXPECT_NEAR(corners[0].y, expected.yMin(), tol);
    EXPECT_NEAR(corners[2].x, expected.xMax(), tol);
    EXPECT_NEAR(corners[2].y, expected.yMax(), tol);
}

}  // namespace engine::ui::testing
