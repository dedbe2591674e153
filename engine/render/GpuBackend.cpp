/*
 * Filters and counts the frame's calls before they reach a backend, and implements the null
 * backend's log. A frame runs from BeginFrame through its passes to EndFrame, and counts build up
 * in _current until EndFrame publishes them in _last. State is remembered only within a pass,
 * since beginning one forgets it. Draws with nothing in them return before they are counted.
 */
#include "engine/render/GpuBackend.h"

#include "engine/render/Mesh.h"

namespace engine {

// Sets values that differ from what callers normally pass, so the first texture or scissor of a
// pass reaches the device even if the previous pass used the same one. Setting pipeline None right
// after this is dropped as a repeat.
void GpuBackend::ResetState() {
    _pipeline = GpuPipeline::None;
    _texture = UINT32_MAX;
    // Width -2 is distinct from the -1 that SetScissor stores for no clipping, so a first request
    // for none still goes through.
    _scissor = Vector4(0, 0, -2, -2);
}

void GpuBackend::BeginFrame(int width, int height) {
    _current = {};
    ResetState();
    DoBeginFrame(width, height);
}

void GpuBackend::BeginShadowPass(int size, const GpuSceneConstants& constants) {
    ResetState();
    ++_current.stateChanges;
    DoBeginShadowPass(size, constants);
}

void GpuBackend::BeginCameraPass(const Vector4& viewport, const GpuClear& clear, const GpuSceneConstants& c) {
    ResetState();
    ++_current.stateChanges;
    DoBeginCameraPass(viewport, clear, c);
}

void GpuBackend::BeginUiPass(int width, int height) {
    ResetState();
    ++_current.stateChanges;
    DoBeginUiPass(width, height);
}

void GpuBackend::SetPipeline(GpuPipeline pipeline) {
    if (pipeline == _pipeline) return;
    _pipeline = pipeline;
    ++_current.stateChanges;
    DoSetPipeline(pipeline);
}

void GpuBackend::SetTexture(uint32_t texture) {
    if (texture == _texture) return;
    _texture = texture;
    ++_current.stateChanges;
    DoSetTexture(texture);
}

void GpuBackend::SetScissor(const Vector4& clip) {
    // Folds any negative width into one value, so (5, 5, -3, 10) followed by (0, 0, -1, -1) counts
    // as one change.
    Vector4 c = clip.z < 0 ? Vector4(0, 0, -1, -1) : clip;
    if (c == _scissor) return;
    _scissor = c;
    ++_current.stateChanges;
    DoSetScissor(c);
}

void GpuBackend::DrawSky() {
    ++_current.drawCalls;
    DoDrawSky();
}

void GpuBackend::DrawMesh(const Mesh& mesh, std::span<const GpuMeshInstance> instances) {
    if (instances.empty()) return;
    ++_current.drawCalls;
    _current.instances += static_cast<int>(instances.size());
    DoDrawMesh(mesh, instances);
}

void GpuBackend::DrawParticles(std::span<const GpuParticle> particles) {
    if (particles.empty()) return;
    ++_current.drawCalls;
    _current.instances += static_cast<int>(particles.size());
    DoDrawParticles(particles);
}

void GpuBackend::DrawUi(std::span<const GpuUiVertex> vertices) {
    if (vertices.empty()) return;
    ++_current.drawCalls;
    // Four vertices make a quad, so 12 vertices add 3 instances.
    _current.instances += static_cast<int>(vertices.size() / 4);
    DoDrawUi(vertices);
}

void GpuBackend::EndFrame() {
    DoEndFrame();
    // Copied last, so until this point frameStats still returns the previous frame's numbers.
    _last = _current;
}

void NullGpuBackend::DoBeginFrame(int, int) {
    calls.clear();
    meshInstances.clear();
    particles.clear();
    uiVertices.clear();
    Record({Call::Frame});
}

void NullGpuBackend::DoBeginCameraPass(const Vector4& viewport, const GpuClear&, const GpuSceneConstants& c) {
    // Kept even when recordCalls is off, and overwritten by each camera pass.
    lastConstants = c;
    Record({Call::CameraPass, GpuPipeline::None, 0, 0, viewport});
}

void NullGpuBackend::DoDrawMesh(const engine::Mesh& mesh, std::span<const GpuMeshInstance> instances) {
    if (!recordCalls) return;
    Record({Call::Mesh, GpuPipeline::None, mesh.id(), instances.size()});
    // Instances of successive draws lie end to end; adding up the counts of the earlier Mesh calls
    // gives where a draw's own begin.
    meshInstances.insert(meshInstances.end(), instances.begin(), instances.end());
}

void NullGpuBackend::DoDrawParticles(std::span<const GpuParticle> p) {
    if (!recordCalls) return;
    Record({Call::Particles, GpuPipeline::None, 0, p.size()});
    particles.insert(particles.end(), p.begin(), p.end());
}

void NullGpuBackend::DoDrawUi(std::span<const GpuUiVertex> v) {
    if (!recordCalls) return;
    Record({Call::Ui, GpuPipeline::None, 0, v.size() / 4});
    uiVertices.insert(uiVertices.end(), v.begin(), v.end());
}

}  // namespace engine
