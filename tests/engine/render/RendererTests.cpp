/*
 * Checks what the renderer asks of the GPU by giving it a backend that records calls instead of
 * drawing. The fixture installs that backend and loads a scene with a camera and a sun. A test
 * then adds objects, steps the world so that a frame is rendered, and reads the recorded calls,
 * instances and upload counts. Calls and instances describe the latest frame, while upload counts
 * run on from frame to frame, so a steady count means that nothing was sent again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderInterpolation.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using engine::testing::HeadlessWorld;
using Call = NullGpuBackend::Call;

namespace {

// A headless world whose renderer records what it would draw.
struct RenderFixture : ::testing::Test {
    HeadlessWorld world;
    // Borrowed: the renderer owns the backend after Install, so this is valid only while that
    // backend stays installed.
    NullGpuBackend* gpu = nullptr;
    Scene* scene = nullptr;

    void SetUp() override {
        Screen::SetSize(540, 960);
        auto backend = std::make_unique<NullGpuBackend>();
        backend->recordCalls = true;
        // Taken before the move, which leaves `backend` null.
        gpu = backend.get();
        Renderer::Install(std::move(backend));
        scene = &world.LoadScene("r", [](Scene& s) {
            auto& cam = s.CreateGameObject("Main Camera");
            cam.transform().SetPosition({0, 10, -10});
            cam.transform().SetEulerAngles({45, 0, 0});
            cam.AddComponent<Camera>();
            s.CreateGameObject("Sun").AddComponent<DirectionalLight>().transform().SetEulerAngles(
                {50, 30, 0});
        });
    }
    // Boxes of equal size share a mesh, which lets the renderer batch them; a different size gives
    // a different mesh.
    GameObject& Box(const Vector3& at, const Vector3& size = {1, 1, 1}) {
        auto& go = scene->CreateGameObject("Box");
        go.transform().SetPosition(at);
        AddPrimitive(go, PrimitiveType::Box, size, {1, 0, 0, 1});
        return go;
    }
    // Draw calls made with the given pipeline in the last frame.
    std::vector<Call> DrawsIn(GpuPipeline pipeline, Call::Kind kind = Call::Mesh) const {
        std::vector<Call> out;
        // The calls are one flat list, so the pipeline of a draw is found by replaying it: a
        // pipeline call holds for the draws after it, until the next one or the start of a pass.
        GpuPipeline current = GpuPipeline::None;
        for (const Call& c : gpu->calls) {
            if (c.kind == Call::Pipeline) current = c.pipeline;
            // A new pass has to choose its pipeline again. Without this reset, a draw that came
            // before that choice would be credited to the previous pass's pipeline.
            if (c.kind == Call::ShadowPass || c.kind == Call::CameraPass || c.kind == Call::UiPass)
                current = GpuPipeline::None;
            if (c.kind == kind && current == pipeline) out.push_back(c);
        }
        return out;
    }
};

}  // namespace

TEST_F(RenderFixture, EqualMeshesDrawAsOneInstancedCallPerPass) {
    // Eight to a row, 1.5 apart: box 39 stands at x 10.5, z 6. The five boxes below have another
    // size, so they form a second batch.
    for (int i = 0; i < 40; ++i) Box({i % 8 * 1.5f, 0, i / 8 * 1.5f});
    for (int i = 0; i < 5; ++i)
        Box({-3, 0, i * 1.5f}, {0.5f, 2, 0.5f}).GetComponent<MeshRenderer>()->castShadows = false;
    world.Step();
    auto lit = DrawsIn(GpuPipeline::Lit);
    ASSERT_EQ(lit.size(), 2u);
    // Only the sum is checked, because the order of the two batches is not part of the rule: 40 +
    // 5.
    EXPECT_EQ(lit[0].count + lit[1].count, 45u);
    auto casters = DrawsIn(GpuPipeline::ShadowCaster);
    ASSERT_EQ(casters.size(), 1u);
    EXPECT_EQ(casters[0].count, 40u);
    // Sky + shadow casters + lit meshes.
    EXPECT_EQ(Renderer::Find()->lastFrameStats().drawCalls, 4);
    // One upload for each distinct mesh, although the 40 boxes are drawn in both the shadow and
    // the lit pass.
    EXPECT_EQ(gpu->meshUploads, 2);
}

TEST_F(RenderFixture, PropertyBlockOverridesTheMaterialPerRenderer) {
    auto& a = *Box({0, 0, 0}).GetComponent<MeshRenderer>();
    Box({2, 0, 0}).GetComponent<MeshRenderer>()->material->shineWidth = 0.3f;
    MaterialPropertyBlock block;
    block.SetFloat("_ShineLocation", 0.4f);
    block.SetFloat("_ShineWidth", 1.5f);  // out of range: drawn clamped
    block.SetColor("_Color", {0, 1, 0, 1});
    a.SetPropertyBlock(block);
    world.Step();
    // Finds an instance by the x of its model matrix's translation, which tells the two boxes
    // apart. If none matches, a default instance comes back and the expectations on its values
    // fail.
    auto at = [&](float x) {
        for (const auto& i : gpu->meshInstances)
            if (i.model[3].x == x) return i;
        return GpuMeshInstance{};
    };
    EXPECT_FLOAT_EQ(at(0).params.x, 0.4f);
    EXPECT_FLOAT_EQ(at(0).params.y, 1.0f);
    EXPECT_EQ(at(0).color, Vector4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(at(2).params.y, 0.3f);  // the other renderer keeps its material
    EXPECT_EQ(at(2).color, Vector4(1, 0, 0, 1));
}

TEST_F(RenderFixture, OutlineFollowsWidthAndColourAndHidesAtZeroWidth) {
    auto& box = Box({0, 0, 0});
    // The child shares its parent's mesh, so both rims fit in one instanced call with a count of
    // 2.
    box.CreateChild("Lid").AddComponent<MeshFilter>().mesh = box.GetComponent<MeshFilter>()->mesh;
    box.FindChild("Lid")->AddComponent<MeshRenderer>();
    auto& outline = box.AddComponent<Outline>();
    outline.SetOutlineWidth(0.15f);
    outline.SetOutlineColor({1, 1, 0, 1});
    world.Step();
    auto draws = DrawsIn(GpuPipeline::Outline);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].count, 2u);  // the object and its child

    uint32_t version = outline.version();
    outline.SetOutlineColor({0, 0, 1, 1});
    EXPECT_GT(outline.version(), version);
    world.Step();
    // params.z carries the outline width, so colour and width together pick out the rim instances
    // from the lit and shadow ones.
    auto outlined = std::count_if(
        gpu->meshInstances.begin(), gpu->meshInstances.end(),
        [](const GpuMeshInstance& i) { return i.color == Vector4(0, 0, 1, 1) && i.params.z == 0.15f; });
    EXPECT_EQ(outlined, 2);

    outline.SetOutlineWidth(0);
    world.Step();
    EXPECT_TRUE(DrawsIn(GpuPipeline::Outline).empty());
    EXPECT_FALSE(outline.isVisible());
}

TEST_F(RenderFixture, AnOutlineInModeAllAlsoDrawsItsMeshesWhereHidden) {
    auto& box = Box({0, 0, 0});
    auto& outline = box.AddComponent<Outline>();
    outline.SetOutlineWidth(0.15f);
    outline.SetOutlineColor({0, 1, 1, 1});
    world.Step();
    EXPECT_TRUE(DrawsIn(GpuPipeline::OutlineHidden).empty());

    outline.mode = OutlineMode::All;
    world.Step();
    ASSERT_EQ(DrawsIn(GpuPipeline::OutlineHidden).size(), 1u);
    EXPECT_EQ(DrawsIn(GpuPipeline::Outline).size(), 1u);  // the rim stays as it was
    // The hidden part is the mesh itself, in a see-through tint of the outline colour.
    auto tinted =
        std::count_if(gpu->meshInstances.begin(), gpu->meshInstances.end(), [](const GpuMeshInstance& i) {
            // A width of 0 leaves out the rim, which has the same colour but a params.z of 0.15.
            // The box itself is red, so its green of 0 leaves it out too.
            return i.color.y == 1 && i.color.w > 0.2f && i.color.w < 1 && i.params.z == 0;
        });
    EXPECT_EQ(tinted, 1);

    outline.SetOutlineWidth(0);  // a hidden outline hides everywhere
    world.Step();
    EXPECT_TRUE(DrawsIn(GpuPipeline::OutlineHidden).empty());
}

namespace {
// Moves one unit in each fixed step, so the poses of two successive steps are exactly 1 apart in
// x.
struct Mover : Component {
    void FixedUpdate() override { transform().Translate({1, 0, 0}); }
};
}  // namespace

TEST_F(RenderFixture, InterpolatedObjectsAreDrawnBetweenTheirLastTwoStepPoses) {
    auto& body = Box({0, 0, 0});
    body.AddComponent<Mover>();
    body.AddComponent<RenderInterpolation>();
    auto& child = body.CreateChild("Part");
    child.transform().SetLocalPosition({0, 2, 0});
    AddPrimitive(child, PrimitiveType::Sphere, {0.5f, 0, 0}, {1, 1, 1, 1});
    world.Step(0.02);
    world.Step(0.03);  // at least two steps taken, part of a step left over
    const float alpha = world.engine().fixedStepAlpha();
    // Near 0 or 1 the blend would almost equal one of the two step poses, and the test could not
    // tell interpolation from none.
    ASSERT_GT(alpha, 0.1f);
    ASSERT_LT(alpha, 0.9f);
    // Logic sees the true pose; the drawing trails it by one step, blended by alpha.
    const float truth = body.transform().position().x;
    // The previous pose is truth - 1 and the blend adds alpha of the one unit between: with truth
    // 2 and alpha 0.5 it is drawn at 1.5.
    const float drawn = truth - 1 + alpha;
    std::vector<float> xs;
    for (const auto& i : gpu->meshInstances) xs.push_back(i.model[3].x);
    // The body and its child, each in the shadow and the lit pass.
    EXPECT_EQ(std::count_if(xs.begin(), xs.end(), [&](float x) { return std::abs(x - drawn) < 1e-4f; }), 4);

    // RenderFrame is called directly so that no fixed step runs in between. The jump has to be
    // drawn at once, with no blend from the old pose, and the child has to follow.
    body.transform().SetPosition({10, 0, 0});  // a teleport outside the step
    Renderer::Find()->RenderFrame();
    for (const auto& i : gpu->meshInstances) EXPECT_NEAR(i.model[3].x, 10.0f, 1e-4f);
}

TEST_F(RenderFixture, UiQuadsBatchUntilTextureOrClipChangesAndUploadOncePerVersion) {
    auto& bridge = world.engine().GetOrAddModule<ui::UiFrameBridge>();
    ui::UiTexture tex;
    tex.width = tex.height = 2;
    tex.channels = 1;
    tex.pixels.assign(4, 255);
    uint32_t a = bridge.textures.Add(tex), b = bridge.textures.Add(tex);
    auto quad = [](ui::UiShape shape, uint32_t texture, Vector4 clip = {0, 0, -1, -1}) {
        ui::UiQuad q;
        q.corners[0] = {0, 0};
        q.corners[1] = {0, 10};
        q.corners[2] = {10, 10};
        q.corners[3] = {10, 0};
        q.shape = shape;
        q.texture = texture;
        q.clip = clip;
        return q;
    };
    // The first three quads are one draw, since a Ring with texture 0 doesn't break the run of
    // texture a. Texture b starts the second draw and the Star's clip the third. Assigning the
    // whole list keeps quads from piling up over the frames.
    bridge.build = [&](ui::UiDrawList& list) {
        list.quads = {quad(ui::UiShape::Glyph, a),
                      quad(ui::UiShape::Ring, 0),
                      quad(ui::UiShape::Glyph, a),
                      quad(ui::UiShape::Glyph, b),
                      quad(ui::UiShape::Star, 0, {0, 0, 50, 50}),
                      quad(ui::UiShape::Sprite, 999)};  // unknown texture: skipped
    };
    world.Step();
    auto draws = DrawsIn(GpuPipeline::Ui, Call::Ui);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].count, 3u);
    EXPECT_EQ(draws[1].count, 1u);
    EXPECT_EQ(draws[2].count, 1u);
    EXPECT_EQ(gpu->textureUploads, 2);
    world.Step();
    EXPECT_EQ(gpu->textureUploads, 2);
    // Raising the version is what marks the pixels as changed. Only texture a goes up again, which
    // takes the count from 2 to 3.
    bridge.textures.Get(a)->version++;
    world.Step();
    EXPECT_EQ(gpu->textureUploads, 3);
}

TEST_F(RenderFixture, HeadlessRenderingKeepsComponentStateWithoutDrawing) {
    auto& outline = Box({0, 0, 0}).AddComponent<Outline>();
    outline.SetOutlineWidth(0.2f);
    Camera::main()->SetFieldOfView(70);
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(outline.OutlineWidth(), 0.2f);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 70);
    // With the recording backend there is no image to read, so CaptureFrame has to report failure.
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_FALSE(Renderer::Find()->CaptureFrame(pixels, w, h));
}
