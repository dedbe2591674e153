#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlGpuBackend.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiDrawList.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

struct Rgb {
    float r, g, b;
    // The weights add up to 1, so white gives 1 and a grey gives its own level.
    float luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// One window for the whole test run: closing it unloads the GL driver, whose internal
// allocations would then read as leaks of an unknown module.
Window* SharedWindow(std::string& error) {
    // A static is set up once: a failed open stays null for later tests, and release keeps the
    // window from being destroyed at exit.
    static Window* window = Window::Open("screenshot test", 240, 360, error).release();
    return window;
}

// Renders a small lit scene offscreen with real GL (SDL's offscreen driver, llvmpipe).
class ScreenshotTest : public ::testing::Test {
protected:
    Window* window = nullptr;
    std::unique_ptr<HeadlessWorld> world;
    Camera* camera = nullptr;
    Outline* outline = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    void SetUp() override {
        std::string error;
        window = SharedWindow(error);
        if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
        EngineSettings settings;
        // The screen takes the window's size, so that projected points land on the matching pixels
        // of the capture.
        settings.screenWidth = window->drawableWidth();
        settings.screenHeight = window->drawableHeight();
        world = std::make_unique<HeadlessWorld>(settings);
        auto backend = GlGpuBackend::Create(error);
        ASSERT_TRUE(backend) << error;
        Renderer::Install(std::move(backend)).shadowMapSize = 1024;
        world->LoadScene("shot", [&](Scene& s) {
            auto& cam = s.CreateGameObject("Main Camera");
            cam.transform().SetPosition({0, 6, -9});
            cam.transform().SetEulerAngles({25, 0, 0});
            camera = &cam.AddComponent<Camera>();
            // Light from the left: the box's shadow falls to its right (+x).
            s.CreateGameObject("Sun").AddComponent<DirectionalLight>().transform().SetEulerAngles(
                {45, 90, 0});
            auto& ground = s.CreateGameObject("Ground");
            AddPrimitive(ground, PrimitiveType::Plane, {14, 0, 14}, {0.85f, 0.85f, 0.85f, 1})
                .material->smoothness = 0;
            auto& box = s.CreateGameObject("Box");
            // Half of 1.5 puts the box on the ground and its near face at z = -0.75.
            box.transform().SetPosition({-2, 0.75f, 0});
            AddPrimitive(box, PrimitiveType::Box, {1.5f, 1.5f, 1.5f}, {0.9f, 0.15f, 0.1f, 1});
            auto& hull = s.CreateGameObject("Outlined");
            hull.transform().SetPosition({2.5f, 0.5f, -2});
            AddPrimitive(hull, PrimitiveType::Box, {1, 1, 1}, {0.2f, 0.3f, 0.9f, 1});
            outline = &hull.AddComponent<Outline>();
            outline->SetOutlineWidth(0.12f);
            outline->SetOutlineColor({1, 0, 1, 1});
        });
    }

    void Capture() { ASSERT_TRUE(Renderer::Find()->CaptureFrame(pixels, width, height)); }
    // A flat square lying on the ground at a place, with a mesh of its own.
    std::shared_ptr<Mesh> Patch(const Vector3& at, const Color& color) {
        auto& go = world->activeScene().CreateGameObject("Patch");
        go.transform().SetPosition(at);
        AddPrimitive(go, PrimitiveType::Plane, {0.8f, 0, 0.8f}, color);
        std::shared_ptr<Mesh> mesh = primitives::Plane({0.8f, 0.8f});
        go.GetComponent<MeshFilter>()->mesh = mesh;
        return mesh;
    }
    // A pixel at a screen point (origin bottom left).
    Rgb At(float x, float y) const {
        int px = std::clamp(static_cast<int>(x), 0, width - 1);
        int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    Rgb AtWorld(const Vector3& w) const {
        Vector3 s = camera->WorldToScreenPoint(w);
        return At(s.x, s.y);
    }
    int CountAround(const Vector3& w, int radius, bool (*match)(const Rgb&)) const {
        Vector3 s = camera->WorldToScreenPoint(w);
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) n += match(At(s.x + dx, s.y + dy));
        return n;
    }
};

bool IsMagenta(const Rgb& c) {
    // Accepts the outline's magenta (1, 0, 1) and rejects the blue of the box inside it, whose red
    // is 0.2.
    return c.r > 0.8f && c.b > 0.8f && c.g < 0.3f;
}
bool IsRingGreen(const Rgb& c) {
    return c.g > 0.8f && c.r < 0.3f && c.b < 0.3f;
}

}  // namespace

TEST_F(ScreenshotTest, SkyLitBoxShadowAndOutline) {
    Capture();
    ASSERT_EQ(width, 240);
    ASSERT_EQ(height, 360);
    // Sky at the top: the gradient's blue.
    Rgb sky = At(120, 355);
    EXPECT_GT(sky.b, 0.8f);
    EXPECT_GT(sky.b, sky.r + 0.15f);
    // The lit box face towards the camera is clearly red.
    Rgb box = AtWorld({-2, 0.75f, -0.75f});
    EXPECT_GT(box.r, 0.45f);
    EXPECT_LT(box.g, 0.25f);
    // Ground in the box's shadow is darker than open ground at the same depth.
    Rgb shadow = AtWorld({-0.8f, 0, 0.2f});
    Rgb open = AtWorld({0.6f, 0, -4.5f});
    // The sun slants down at 45 degrees towards +x, so the 1.5 high box with its edge at x = -1.25
    // throws a shadow to about x = 0.25; the probe at -0.8 lies inside it.
    EXPECT_LT(shadow.luma(), open.luma() * 0.8f);
    EXPECT_GT(open.luma(), 0.7f);
    // A magenta rim around the outlined box, and none once its width is 0.
    EXPECT_GT(CountAround({2.5f, 0.5f, -2}, 30, IsMagenta), 20);
    outline->SetOutlineWidth(0);
    // The buffer still holds the earlier frame until it is captured again.
    Capture();
    EXPECT_EQ(CountAround({2.5f, 0.5f, -2}, 30, IsMagenta), 0);
}

TEST_F(ScreenshotTest, AnOutlineInModeAllTintsWhatHidesItsObjectButNotItsOwnFaces) {
    // A small grey block floats between the camera and the middle of the outlined box.
    auto& block = world->activeScene().CreateGameObject("Block");
    const Vector3 centre{2.5f, 0.5f, -2}, eye{0, 6, -9};
    block.transform().SetPosition(eye + (centre - eye) * 0.45f);
    AddPrimitive(block, PrimitiveType::Box, {0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f, 1});
    auto tinted = [](const Rgb& c) { return c.r > 0.55f && c.b > 0.55f && c.g < 0.4f; };
    Capture();
    EXPECT_FALSE(tinted(AtWorld(centre)));  // the block hides the box's middle
    outline->mode = OutlineMode::All;
    Capture();
    EXPECT_TRUE(tinted(AtWorld(centre)));
    // The box's own front faces, where nothing covers them, keep their colour.
    Rgb face = AtWorld(centre + Vector3(-0.42f, -0.2f, -0.5f));
    EXPECT_GT(face.b, face.r + 0.3f);
}

TEST_F(ScreenshotTest, ALandscapeSurfaceFramesTheGameBetweenCalmSides) {
    // The window's lower 240 x 160 as a landscape surface: the game takes its middle 120.
    Screen::SetSurface(240, 160);
    ASSERT_EQ(Screen::width(), 120);
    Capture();
    ASSERT_EQ(width, 240) << "a screenshot shows the whole surface";
    ASSERT_EQ(height, 160);
    // The game covers x from 60 to 180, so 55 and 185 sit just outside its edges, and 5 and 235
    // near the ends of the surface.
    for (float x : {5.0f, 55.0f, 185.0f, 235.0f}) {
        SCOPED_TRACE(x);
        const Rgb side = At(x, 80);
        EXPECT_NEAR(side.r, 0.105f, 0.01f);
        EXPECT_NEAR(side.g, 0.13f, 0.01f);
        EXPECT_NEAR(side.b, 0.18f, 0.01f);
    }
    EXPECT_GT(At(120, 155).b, 0.8f) << "the sky at the top of the game's part";
}

TEST_F(ScreenshotTest, F11AndAltEnterToggleFullscreenAndNeverReachTheGame) {
    int forwarded = 0;
    ScopedConnection count(window->sdlEvent, window->sdlEvent.Subscribe([&](const SDL_Event& e) {
        // The comparison adds 1 for a key press or release and 0 for other events.
        forwarded += e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    }));
    const WindowSettings windowed = window->CurrentSettings();
    auto press = [&](SDL_Keycode key, Uint16 mod) {
        // Both halves of the key stroke are sent, since a release that reached the game would
        // count too.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        }
        window->PollEvents(world->engine());
    };
    press(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_TRUE(window->CurrentSettings().fullscreen);
    // The same window serves the other tests, so it has to be windowed again at the end.
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(window->CurrentSettings(), windowed) << "the windowed place is kept";
    EXPECT_EQ(window->drawableWidth(), 240) << "back at its windowed size";
    EXPECT_EQ(window->drawableHeight(), 360);
    EXPECT_EQ(forwarded, 0);
    press(SDLK_RETURN, KMOD_NONE);  // a plain Enter is the game's
    EXPECT_FALSE(window->isFullscreen());
    // One for the press and one for the release.
    EXPECT_EQ(forwarded, 2);
}

TEST_F(ScreenshotTest, RadialRingAndGlyphQuadsFromTheUiDrawList) {
    auto& bridge = world->engine().GetOrAddModule<ui::UiFrameBridge>();
    ui::UiTexture atlas;  // left half ink, right half empty
    atlas.width = 8;
    atlas.height = 8;
    atlas.channels = 1;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) atlas.pixels.push_back(x < 4 ? 255 : 0);
    uint32_t tex = bridge.textures.Add(atlas);
    auto rect = [](float x, float y, float w, float h) {
        ui::UiQuad q;
        q.corners[0] = {x, y};
        q.corners[1] = {x, y + h};
        q.corners[2] = {x + w, y + h};
        q.corners[3] = {x + w, y};
        return q;
    };
    bridge.build = [&](ui::UiDrawList& list) {
        list.Clear();
        ui::UiQuad ring = rect(60, 60, 80, 80);  // centre (100, 100), radius 40
        ring.shape = ui::UiShape::Ring;
        ring.param = 0.3f;
        ring.color = {0, 1, 0, 1};
        ring.fill = ui::FillMethod::Radial360;
        ring.fillOrigin = 2;  // top, clockwise: the first quarter is top-right
        ring.fillAmount = 0.25f;
        list.quads.push_back(ring);
        ui::UiQuad glyph = rect(160, 200, 64, 64);
        glyph.shape = ui::UiShape::Glyph;
        glyph.texture = tex;
        glyph.color = {1, 1, 1, 1};
        list.quads.push_back(glyph);
    };
    // The screen arrow's pointer: a 60 x 120 quad pointing up into a ring round (200, 90).
    bridge.build = [&, previous = bridge.build](ui::UiDrawList& list) {
        previous(list);
        ui::UiQuad pointer = rect(170, 0, 60, 120);
        pointer.shape = ui::UiShape::Pointer;
        pointer.color = {0, 1, 0, 1};
        list.quads.push_back(pointer);
    };
    Capture();
    EXPECT_FALSE(IsRingGreen(At(200, 90)));  // what it points at shows through the ring
    EXPECT_TRUE(IsRingGreen(At(200, 90 + 26)));
    EXPECT_TRUE(IsRingGreen(At(200 - 26, 90)));
    EXPECT_TRUE(IsRingGreen(At(200, 15)));  // the shaft
    EXPECT_TRUE(IsRingGreen(At(200, 52)));  // the head, just below the ring
    EXPECT_FALSE(IsRingGreen(At(175, 15)));
    const float d = 34 * 0.7071f;  // on the ring's band, 45 degrees off the axes
    EXPECT_TRUE(IsRingGreen(At(100 + d, 100 + d)));
    EXPECT_FALSE(IsRingGreen(At(100 - d, 100 + d)));
    EXPECT_FALSE(IsRingGreen(At(100 + d, 100 - d)));
    EXPECT_FALSE(IsRingGreen(At(100, 100)));  // the hole
    Rgb ink = At(170, 232), empty = At(214, 232);
    EXPECT_GT(ink.luma(), 0.97f);
    EXPECT_LT(empty.luma(), 0.97f);
    std::string error;
    auto file = world->dataDir() / "shot.png";
    ASSERT_TRUE(WritePng(file, width, height, pixels, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}

namespace {

bool IsYellow(const Rgb& c) {
    return std::min(c.r, c.g) > c.b + 0.3f;
}
bool IsCyan(const Rgb& c) {
    return std::min(c.g, c.b) > c.r + 0.3f;
}
bool IsGreen(const Rgb& c) {
    return c.g > std::max(c.r, c.b) + 0.3f;
}

}  // namespace

// Every draw reads its own instances from the frame's uniform buffer: a stale range or a
// batch split at the wrong instance would show one object's colour or place on another.
TEST_F(ScreenshotTest, EveryInstanceAndMeshKeepsItsOwnColourAndPlace) {
    // 130 small boxes of one mesh: more than one draw carries, so the batch is split.
    constexpr int kColumns = 13, kRows = 10;
    auto cell = [](int i) {
        return Vector3(-1.0f + (i % kColumns) * 0.35f, 0.125f, 1.0f + (i / kColumns) * 0.35f);
    };
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto& go = world->activeScene().CreateGameObject("Cell");
        go.transform().SetPosition(cell(i));
        const Color color = i == 0                      ? Color{0, 1, 1, 1}
                            : i == kColumns * kRows - 1 ? Color{1, 1, 0, 1}
                                                        : Color{0, 1, 0, 1};
        AddPrimitive(go, PrimitiveType::Box, {0.25f, 0.25f, 0.25f}, color);
    }
    Capture();
    const Vector3 top(0, 0.125f, 0);
    EXPECT_TRUE(IsCyan(AtWorld(cell(0) + top))) << "the first instance of the first draw";
    EXPECT_TRUE(IsGreen(AtWorld(cell(64) + top)));
    EXPECT_TRUE(IsGreen(AtWorld(cell(kColumns * kRows - 2) + top)));
    EXPECT_TRUE(IsYellow(AtWorld(cell(kColumns * kRows - 1) + top)))
        << "the last instance, in the second draw";
    // Other meshes in the same frame keep their own colours.
    const Rgb red = AtWorld({-2, 0.75f, -0.75f}), blue = AtWorld({2.5f, 0.5f, -2.5f});
    EXPECT_GT(red.r, red.b + 0.3f);
    EXPECT_GT(blue.b, blue.r + 0.3f);
}

// Meshes are uploaded once and stay on the GPU; a mesh edited after that (a new version)
// goes up again and is drawn as it is now. A steady frame uploads no uniforms and only
// the frame's one uniform buffer.
TEST_F(ScreenshotTest, AMeshChangedAfterUploadIsDrawnChanged) {
    const Vector3 here(-0.3f, 0.02f, -3.5f), there(1.0f, 0.02f, -3.5f), marker(-1.5f, 0.02f, -3.0f);
    std::shared_ptr<Mesh> patch = Patch(here, {0, 1, 0, 1});
    Patch(marker, {0, 1, 1, 1});  // uploaded after the patch: next to it in the shared buffers
    Capture();
    EXPECT_TRUE(IsGreen(AtWorld(here)));
    EXPECT_FALSE(IsGreen(AtWorld(there)));

    Capture();
    const GpuCallCounts steady = Renderer::Find()->lastFrameStats().gl;
    EXPECT_EQ(steady.uniformUploads, 0);
    EXPECT_EQ(steady.bufferUploads, 1);
    EXPECT_EQ(steady.drawCalls, Renderer::Find()->lastFrameStats().drawCalls);

    for (MeshVertex& v : patch->vertices) v.position.x += 1.3f;
    patch->Finish();
    Capture();
    EXPECT_FALSE(IsGreen(AtWorld(here)));
    EXPECT_TRUE(IsGreen(AtWorld(there)));
    EXPECT_EQ(Renderer::Find()->lastFrameStats().gl.bufferUploads, 3) << "vertices, indices and the frame";

    // Grown past its place in the shared buffers: it moves to their end.
    const std::shared_ptr<Mesh> box = primitives::Box({0.6f, 0.6f, 0.6f});
    patch->vertices = box->vertices;
    patch->indices = box->indices;
    for (MeshVertex& v : patch->vertices) v.position += Vector3(1.3f, 0.3f, 0);
    patch->Finish();
    Capture();
    EXPECT_TRUE(IsGreen(AtWorld(there + Vector3(0, 0.6f, 0)))) << "the box's top";
    EXPECT_TRUE(IsCyan(AtWorld(marker))) << "the mesh after it is untouched";
}

// Meshes released by the renderer leave room that is reclaimed by moving the others
// together; they draw exactly as before.
TEST_F(ScreenshotTest, MeshesDrawTheSameAfterReleasedOnesAreReclaimed) {
    std::vector<GameObject*> balls;
    for (int i = 0; i < 20; ++i) {
        auto& ball = world->activeScene().CreateGameObject("Ball");
        ball.transform().SetPosition({i * 0.5f, 0, -30});  // behind the camera
        AddPrimitive(ball, PrimitiveType::Sphere, {0.2f, 0, 0}, {1, 1, 0, 1}).castShadows = false;
        ball.GetComponent<MeshFilter>()->mesh = primitives::Sphere(0.2f, 64);  // each its own
        balls.push_back(&ball);
    }
    Patch({-1.5f, 0.02f, -3.0f}, {0, 1, 1, 1});  // after the balls: moves when they go
    Capture();
    const std::vector<uint8_t> before = pixels;
    for (GameObject* ball : balls) Destroy(*ball);
    bool reclaimed = false;
    for (int frame = 0; frame < 122; ++frame) {  // dead meshes are let go every 120 frames
        world->Step();
        reclaimed |= Renderer::Find()->lastFrameStats().gl.bufferUploads > 1;
    }
    EXPECT_TRUE(reclaimed) << "some frame moved the meshes";
    Capture();
    EXPECT_TRUE(pixels == before);
}
