/*
 * Turns the enabled rendering components into backend calls once per engine frame. RenderFrame
 * gathers pose corrections, fills one batch per mesh with instances, casters and outlines, then
 * draws the shadow map, the cameras and finally the UI. That order matters: meshes need the
 * corrections, outlines need the filled batches, and the shadow pass needs the caster bounds and
 * the cameras' drawn poses. Batches and scratch lists live across frames to reuse their storage,
 * and meshes and textures are uploaded again only when their version changes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderInterpolation.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiDrawList.h"

namespace engine {
namespace {

// How strongly a hidden part of an object in outline mode All tints what covers it.
constexpr float kHiddenOutlineAlpha = 0.6f;

Vector4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The first three columns of a model matrix are the scaled axes, so their lengths are the scales
// along them. The largest one keeps a bounding sphere big enough under uneven scale.
float MaxScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

}  // namespace

Renderer::Renderer(std::unique_ptr<GpuBackend> backend)
    : _backend(std::move(backend)), _uiList(std::make_unique<ui::UiDrawList>()) {
    RenderWorld::Get();  // poses must be recorded from the first fixed step on
    // The variable gives the interval in frames: "60" logs every 60th frame. Text that is not a
    // number becomes 0 through atoi and a negative number is clamped to 0, and both leave logging
    // off.
    if (const char* every = std::getenv("LANTERNFALL_RENDER_STATS"))
        logStatsEvery = std::max(0, std::atoi(every));
    // The hook captures a bare this, so the renderer must stay alive and at the same address for
    // as long as the engine can run the Render phase.
    Engine::Current()->AddHook(FramePhase::Render, [this] { RenderFrame(); });
}

// Defined here, where UiDrawList is a complete type, because destroying a unique_ptr needs the
// full definition of what it owns.
Renderer::~Renderer() = default;

void Renderer::RenderFrame() {
    RenderWorld& world = RenderWorld::Get();
    const int width = Screen::width(), height = Screen::height();
    _backend->BeginFrame(width, height);
    CollectCorrections();
    CollectMeshes();
    CollectOutlines();

    _cameras.assign(world.cameras.begin(), world.cameras.end());
    // A stable sort keeps cameras of equal depth in the order they were enabled. Sorting a copy
    // leaves the world's own list, which carries that order, untouched.
    std::stable_sort(_cameras.begin(), _cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : _cameras) {
        const Matrix4* corr = CorrectionFor(c->gameObject());
        // Every camera gets its drawn pose before the shadow pass, which may centre the shadow
        // area on the main camera's view. Passing nullopt removes the correction of an earlier
        // frame once the camera no longer needs one.
        c->SetDrawnPose(corr ? std::optional<Matrix4>(*corr * c->CameraToWorld()) : std::nullopt);
    }
    DrawShadowPass();
    for (Camera* c : _cameras) DrawCamera(*c);
    DrawUi();
    _backend->EndFrame();
    // Sweeping after EndFrame means no pass of this frame can still need a released mesh. Dead
    // meshes may therefore keep their GPU copy for up to 120 frames.
    if (++_frames % 120 == 0) ReleaseDeadMeshes();
    if (logStatsEvery > 0 && _frames % logStatsEvery == 0) LogStats();
}

void Renderer::LogStats() const {
    const GpuFrameStats& s = lastFrameStats();
    Log::Info(
        "Frame {}: {} draws, {} state changes, {} instances; GL calls {}: {} uniform, {} buffer, {} texture "
        "uploads, {} draws, {} clears, {} state, {} queries",
        _frames, s.drawCalls, s.stateChanges, s.instances, s.gl.total(), s.gl.uniformUploads,
        s.gl.bufferUploads, s.gl.textureUploads, s.gl.drawCalls, s.gl.clears, s.gl.stateChanges,
        s.gl.queries);
}

// Renders a complete extra frame before reading back, so it also advances the frame counter. With
// a backend that does not draw it returns false and leaves all three outputs as they were.
bool Renderer::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_backend->executesDrawing()) return false;
    RenderFrame();
    // The whole surface, backdrop included, as the player sees it.
    width = Screen::surfaceWidth();
    height = Screen::surfaceHeight();
    return _backend->ReadPixels(width, height, rgba);
}

// Objects drawn at an interpolated pose carry a correction (drawn pose x inverse true
// pose) that also applies to everything below them.
void Renderer::CollectCorrections() {
    _corrections.clear();
    const float alpha = Engine::Current()->fixedStepAlpha();
    for (RenderInterpolation* i : RenderWorld::Get().interpolations) {
        Vector3 p;
        Quaternion r;
        i->DrawnPose(alpha, p, r);
        const Transform& t = i->transform();
        // Objects whose drawn pose equals the true one get no entry. When nothing is between poses
        // the map stays empty and CorrectionFor returns without walking up any parents.
        if (p == t.position() && r == t.rotation()) continue;
        Matrix4 drawn = math::TRS(p, r, Vector3(1));
        Matrix4 truth = math::TRS(t.position(), t.rotation(), Vector3(1));
        // The correction is a world-space matrix to multiply in front of a model matrix. For an
        // unrotated object truly at x = 2 but drawn at x = 1.5 it shifts by -0.5, so a child at x
        // = 5 is drawn at 4.5. Scale is left at 1 in both poses, as it is already in the model
        // matrix.
        _corrections[&i->gameObject()] = drawn * glm::inverse(truth);
    }
}

const Matrix4* Renderer::CorrectionFor(const GameObject& object) const {
    if (_corrections.empty()) return nullptr;
    // The nearest ancestor with an entry wins, starting with the object itself, and corrections
    // are not combined. Each one is built from world poses, so it already holds the whole shift
    // for its subtree.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto it = _corrections.find(o); it != _corrections.end()) return &it->second;
    return nullptr;
}

// Finds the mesh's batch or gives it a slot. The returned reference points into a vector, so it is
// valid only until the next new batch is added; keep the index from _batchIndex for anything
// longer.
Renderer::Batch& Renderer::BatchFor(const Mesh& mesh) {
    // The size passed here is the index the new batch will get if emplace_back runs below; a
    // reused slot overwrites it.
    auto [it, added] = _batchIndex.try_emplace(mesh.id(), _batches.size());
    if (added) {
        if (!_freeBatchSlots.empty()) {
            it->second = _freeBatchSlots.back();
            _freeBatchSlots.pop_back();
        } else {
            _batches.emplace_back();
        }
    }
    Batch& b = _batches[it->second];
    b.mesh = &mesh;
    return b;
}

void Renderer::CollectMeshes() {
    // Batches keep their storage between frames (no allocation in a steady state); a
    // batch whose mesh is not drawn this frame has no mesh.
    for (Batch& b : _batches) {
        // Mesh pointers in batches are raw and good for one frame only. Clearing them first also
        // drops pointers to meshes that have died since the last frame.
        b.mesh = nullptr;
        b.instances.clear();
        b.casters.clear();
        b.outlines.clear();
        b.hiddenOutlines.clear();
    }
    // Starts with the minimum above the maximum, so the first caster replaces both. If no caster
    // comes, they stay inverted, which is how DrawShadowPass recognises an empty scene.
    _shadowBoundsMin = Vector3(1e30f);
    _shadowBoundsMax = Vector3(-1e30f);
    for (MeshRenderer* r : RenderWorld::Get().renderers) {
        MeshFilter* filter = r->meshFilter();
        if (!filter || !filter->mesh || filter->mesh->indices.empty()) continue;
        const Mesh& mesh = *filter->mesh;
        // An unknown id reads as version 0 here, so a new mesh is uploaded only if its own version
        // has moved on from 0, as Finish does.
        if (_uploadedMeshVersions[mesh.id()] != mesh.version()) {
            _backend->UploadMesh(mesh);
            _uploadedMeshVersions[mesh.id()] = mesh.version();
            // Kept as a weak reference, so the upload does not hold the mesh alive and
            // ReleaseDeadMeshes can tell when it has gone.
            _uploadedMeshes[mesh.id()] = filter->mesh;
        }
        GpuMeshInstance inst;
        inst.model = r->transform().localToWorldMatrix();
        if (const Matrix4* corr = CorrectionFor(r->gameObject())) inst.model = *corr * inst.model;
        inst.color = ToVec(r->EffectiveColor());
        inst.emission = ToVec(r->EffectiveEmission());
        inst.params = {math::Clamp01(r->EffectiveShineLocation()), math::Clamp01(r->EffectiveShineWidth()),
                       r->receiveShadows ? 1.0f : 0.0f, r->material ? r->material->smoothness : 0.0f};
        Batch& batch = BatchFor(mesh);
        batch.instances.push_back(inst);
        if (r->castShadows) {
            batch.casters.push_back(inst);
            Vector3 centre = inst.model * Vector4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1);
            // Bounds the caster by a sphere, which holds for any rotation. A unit box scaled by 2
            // along one axis has half diagonal 0.87, times 2 gives a radius of 1.73: larger than
            // needed, but never too small.
            float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * MaxScale(inst.model);
            _shadowBoundsMin = glm::min(_shadowBoundsMin, centre - Vector3(radius));
            _shadowBoundsMax = glm::max(_shadowBoundsMax, centre + Vector3(radius));
        }
    }
}

void Renderer::CollectOutlines() {
    auto& outlined = _outlinedScratch;
    for (Outline* o : RenderWorld::Get().outlines) {
        if (!o->isVisible()) continue;
        outlined.clear();
        o->gameObject().GetComponentsInChildren(outlined);
        for (MeshRenderer* r : outlined) {
            if (!r->isActiveAndEnabled()) continue;
            MeshFilter* filter = r->meshFilter();
            if (!filter || !filter->mesh || filter->mesh->indices.empty()) continue;
            auto it = _batchIndex.find(filter->mesh->id());
            // A batch without a mesh was not filled by CollectMeshes this frame, so its mesh may
            // not be uploaded; such renderers get no outline.
            if (it == _batchIndex.end() || !_batches[it->second].mesh) continue;
            GpuMeshInstance inst;
            inst.model = r->transform().localToWorldMatrix();
            if (const Matrix4* corr = CorrectionFor(r->gameObject())) inst.model = *corr * inst.model;
            inst.color = ToVec(o->OutlineColor());
            inst.emission = Vector4(0);
            // The third parameter is the outline width here, whereas lit instances use the same
            // slot for their receive-shadows flag.
            inst.params = {0, 0, o->OutlineWidth(), 0};
            _batches[it->second].outlines.push_back(inst);
            if (o->mode == OutlineMode::All) {
                // The mesh itself, not its hull, so the tint fills the hidden silhouette.
                inst.color.w *= kHiddenOutlineAlpha;
                inst.params.z = 0;
                _batches[it->second].hiddenOutlines.push_back(inst);
            }
        }
    }
}

// Builds an orthographic view along the sun that encloses a sphere around the casters. The sun
// must exist: the only caller checks for it first.
Matrix4 Renderer::ComputeLightMatrix(const Camera* focusCamera) const {
    const DirectionalLight* sun = RenderWorld::Get().sun();
    Vector3 centre = (_shadowBoundsMin + _shadowBoundsMax) * 0.5f;
    float radius = glm::length(_shadowBoundsMax - _shadowBoundsMin) * 0.5f;
    if (focusCamera && radius > sun->shadowDistance) {
        // Too much to cover at a useful resolution: cover the area the camera looks at.
        Matrix4 camToWorld = focusCamera->CameraToWorld(true);
        Vector3 eye = camToWorld[3], forward = glm::normalize(Vector3(camToWorld[2]));
        // Follows the view ray down to the height of the casters' centre. From y = 10 to a centre
        // at y = 0 with forward.y = -0.5 that is 20 units. A view that is nearly level or looks up
        // would meet that height very far away or not at all, so half the shadow distance is used
        // instead.
        float along = forward.y < -0.05f ? (centre.y - eye.y) / forward.y : sun->shadowDistance * 0.5f;
        centre = eye + forward * std::min(along, sun->shadowDistance);
        radius = sun->shadowDistance;
    }
    // Keeps the projection from collapsing to zero size, which would divide by zero, when the
    // casters have almost no extent.
    radius = std::max(radius, 0.5f);
    Quaternion rot = sun->transform().rotation();
    Vector3 dir = rot * math::Forward;
    // The light's eye sits two radii behind the centre and the depth range is four radii, which
    // puts the centre halfway. With radius 5 the eye is 10 units back and depth runs from 0 to 20,
    // leaving 5 spare units on either side of the sphere.
    Matrix4 lightToWorld = math::TRS(centre - dir * (radius * 2), rot, Vector3(1));
    return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4) * glm::inverse(lightToWorld);
}

void Renderer::DrawShadowPass() {
    const DirectionalLight* sun = RenderWorld::Get().sun();
    // The last test fails when no renderer cast a shadow, because the bounds are then still
    // inverted.
    _shadowsThisFrame =
        sun && sun->shadows && sun->shadowStrength > 0 && _shadowBoundsMin.x <= _shadowBoundsMax.x;
    if (!_shadowsThisFrame) return;
    _lightMatrix = ComputeLightMatrix(Camera::main());
    GpuSceneConstants c;
    c.lightViewProjection = _lightMatrix;
    _backend->BeginShadowPass(shadowMapSize, c);
    _backend->SetPipeline(GpuPipeline::ShadowCaster);
    for (const Batch& b : _batches)
        if (b.mesh) _backend->DrawMesh(*b.mesh, b.casters);
}

void Renderer::ComputeSceneConstants(const Camera& camera, GpuSceneConstants& c) const {
    const RenderWorld& world = RenderWorld::Get();
    const RenderSettings& s = world.settings;
    c.view = camera.worldToCameraMatrix();
    c.projection = camera.projectionMatrix();
    c.cameraPosition = camera.CameraToWorld(true)[3];
    c.lightViewProjection = _lightMatrix;
    if (const DirectionalLight* sun = world.sun()) {
        c.lightDirection = sun->transform().forward();
        c.lightColor = Vector4(sun->color.r, sun->color.g, sun->color.b, 1) * sun->intensity;
        // Without a shadow pass this frame _lightMatrix does not describe the current scene, so a
        // strength of 0 takes away its effect.
        c.shadowStrength = _shadowsThisFrame ? sun->shadowStrength : 0;
    } else {
        c.lightColor = Vector4(0);
    }
    c.ambientSky = ToVec(s.ambientSky);
    c.ambientEquator = ToVec(s.ambientEquator);
    c.ambientGround = ToVec(s.ambientGround);
    c.skyTop = ToVec(s.skyTop);
    c.skyHorizon = ToVec(s.skyHorizon);
    c.skyBottom = ToVec(s.skyBottom);
}

void Renderer::DrawCamera(Camera& camera) {
    GpuSceneConstants c;
    ComputeSceneConstants(camera, c);
    GpuClear clear;
    clear.color =
        camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
    // DepthOnly ends up clearing depth but not colour, so such a camera draws its objects on top
    // of the picture below it.
    clear.depth = camera.clearFlags != CameraClearFlags::Nothing;
    clear.colorValue = ToVec(camera.backgroundColor);
    _backend->BeginCameraPass(camera.pixelRect(), clear, c);
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        _backend->SetPipeline(GpuPipeline::Sky);
        _backend->DrawSky();
    }
    _backend->SetPipeline(GpuPipeline::Lit);
    for (const Batch& b : _batches)
        if (b.mesh) _backend->DrawMesh(*b.mesh, b.instances);
    // Looks for outlines first so that a scene without them causes no pipeline switch. They come
    // after all lit meshes, whose depth decides what is visible and what is hidden.
    bool anyOutline = false, anyHidden = false;
    for (const Batch& b : _batches) {
        anyOutline |= !b.outlines.empty();
        anyHidden |= !b.hiddenOutlines.empty();
    }
    if (anyOutline) {
        _backend->SetPipeline(GpuPipeline::Outline);
        for (const Batch& b : _batches)
            if (b.mesh) _backend->DrawMesh(*b.mesh, b.outlines);
    }
    if (anyHidden) {
        _backend->SetPipeline(GpuPipeline::OutlineHidden);
        for (const Batch& b : _batches)
            if (b.mesh) _backend->DrawMesh(*b.mesh, b.hiddenOutlines);
    }
    DrawParticles(camera);
}

void Renderer::DrawParticles(const Camera& camera) {
    const auto& systems = RenderWorld::Get().particleSystems;
    Vector3 eye = camera.CameraToWorld(true)[3];
    _systemOrder.clear();
    // Stores negated squared distances so that an ascending sort puts far systems first: distances
    // 5 and 2 become -25 and -4. Systems at equal distance fall back to their index, which keeps
    // their order steady between frames.
    for (size_t i = 0; i < systems.size(); ++i)
        if (systems[i]->particleCount() > 0)
            _systemOrder.emplace_back(-math::SqrMagnitude(systems[i]->transform().position() - eye), i);
    if (_systemOrder.empty()) return;
    // Far systems first; within a system particles are soft enough to skip sorting.
    std::sort(_systemOrder.begin(), _systemOrder.end());
    _particles.clear();
    // All systems go into one list in sorted order and are drawn with a single call, so the
    // softness flag has to travel with each particle.
    for (auto& [dist, i] : _systemOrder) {
        const ParticleSystem& ps = *systems[i];
        for (const Particle& p : ps.particles()) {
            Color col = ps.ColorAt(p);
            _particles.push_back(
                {Vector4(ps.WorldPosition(p), ps.SizeAt(p)), ToVec(col), ps.softCircle ? 1.0f : 0.0f});
        }
    }
    _backend->SetPipeline(GpuPipeline::Particles);
    _backend->DrawParticles(_particles);
}

void Renderer::UploadUiTextures(ui::UiFrameBridge& bridge) {
    for (auto& [id, tex] : bridge.textures.all()) {
        // A texture not seen before starts at version 0, so it is uploaded when its own version
        // differs from that.
        auto [it, added] = _uploadedTextureVersions.try_emplace(id, 0);
        if (it->second != tex.version) {
            _backend->UploadTexture(id, tex);
            it->second = tex.version;
        }
    }
    // Releases textures the bridge no longer has. erase returns the next iterator, so only the
    // other branch advances it.
    for (auto it = _uploadedTextureVersions.begin(); it != _uploadedTextureVersions.end();) {
        if (bridge.textures.all().count(it->first)) {
            ++it;
        } else {
            _backend->ReleaseTexture(it->first);
            it = _uploadedTextureVersions.erase(it);
        }
    }
}

void Renderer::DrawUi() {
    auto* bridge = Engine::Current()->GetModule<ui::UiFrameBridge>();
    if (!bridge || !bridge->build) return;
    _uiList->Clear();
    bridge->build(*_uiList);
    if (_uiList->quads.empty()) return;
    UploadUiTextures(*bridge);
    _backend->BeginUiPass(Screen::width(), Screen::height());
    _backend->SetPipeline(GpuPipeline::Ui);
    _uiVertices.clear();
    uint32_t batchTexture = 0;
    Vector4 batchClip{0, 0, -1, -1};
    // Draws the quads gathered so far with the texture and clip they share. It must run before
    // either of those changes, since it reads their current values.
    auto flush = [&] {
        if (_uiVertices.empty()) return;
        _backend->SetTexture(batchTexture);
        _backend->SetScissor(batchClip);
        _backend->DrawUi(_uiVertices);
        _uiVertices.clear();
    };
    // Corner order of a quad in local coordinates; the size and uv calculations below rely on it.
    static const Vector2 kLocal[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const ui::UiQuad& q : _uiList->quads) {
        bool textured = q.shape == ui::UiShape::Sprite || q.shape == ui::UiShape::Glyph;
        if (textured && !bridge->textures.Get(q.texture)) continue;
        // Every clip with a negative width becomes the same value, so quads that differ only in
        // such a rectangle still compare equal and share a batch.
        Vector4 clip = q.clip.z < 0 ? Vector4(0, 0, -1, -1) : q.clip;
        // Procedural shapes read no texture, so they never break a batch on texture.
        bool textureBreak = textured && q.texture != batchTexture;
        // Quads must be drawn in list order, so a batch only grows while neighbours match. A glyph
        // with texture 3, a plain shape and another glyph with texture 3 make one batch; a sprite
        // with texture 5 after them starts a second.
        if (!_uiVertices.empty() && (textureBreak || clip != batchClip)) flush();
        if (textured) batchTexture = q.texture;
        batchClip = clip;
        // Edge lengths rather than coordinate differences, so a rotated quad keeps its true width
        // (corner 0 to 3) and height (corner 0 to 1).
        Vector2 size{glm::length(q.corners[3] - q.corners[0]), glm::length(q.corners[1] - q.corners[0])};
        for (int k = 0; k < 4; ++k) {
            GpuUiVertex v;
            v.position = q.corners[k];
            v.local = kLocal[k];
            // Mixes each axis separately: corner 1, local (0, 1), gets u from uv0 and v from uv1.
            v.uv = glm::mix(q.uv0, q.uv1, kLocal[k]);
            v.size = size;
            v.color = ToVec(q.color);
            v.shape = {static_cast<float>(q.shape), q.param, static_cast<float>(q.fill),
                       math::Clamp01(q.fillAmount)};
            v.fill = {static_cast<float>(q.fillOrigin), q.fillClockwise ? 1.0f : 0.0f};
            _uiVertices.push_back(v);
        }
    }
    // The loop flushes only when something changes, so the last batch is still waiting here.
    flush();
}

void Renderer::ReleaseDeadMeshes() {
    for (auto it = _uploadedMeshes.begin(); it != _uploadedMeshes.end();) {
        if (it->second.expired()) {
            _backend->ReleaseMesh(it->first);
            // The version entry goes together with the GPU copy, so no record claims an upload
            // that is no longer there.
            _uploadedMeshVersions.erase(it->first);
            if (auto b = _batchIndex.find(it->first); b != _batchIndex.end()) {
                // The slot stays (indices of other batches must not move); a new mesh reuses it.
                _freeBatchSlots.push_back(b->second);
                _batchIndex.erase(b);
            }
            it = _uploadedMeshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
