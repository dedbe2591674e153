#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh;
namespace ui {
struct UiTexture;
}

// OutlineHidden draws outlined meshes only where something nearer already covers them.
enum class GpuPipeline : uint8_t { None, Sky, ShadowCaster, Lit, Outline, OutlineHidden, Particles, Ui };

struct GpuMeshInstance {
    Matrix4 model;
    Vector4 color;
    Vector4 emission;  // rgb added light
    Vector4 params;    // x: shine location, y: shine width, z: outline width, w: smoothness
};

struct GpuParticle {
    Vector4 positionSize;  // world position, size
    Vector4 color;
    float softness;  // 1 soft circle, 0 hard square
};

struct GpuUiVertex {
    Vector2 position;  // screen pixels
    Vector2 local;     // 0..1 across the quad
    Vector2 uv;        // texture coordinates
    Vector2 size;      // quad size in pixels
    Vector4 color;
    Vector4 shape;  // x: UiShape, y: param, z: FillMethod, w: fill amount
    Vector2 fill;   // x: fill origin, y: clockwise (1) or not (0)
};

// Everything the lit, sky and particle shaders need for one camera.
struct GpuSceneConstants {
    Matrix4 view{1}, projection{1}, lightViewProjection{1};
    Vector3 cameraPosition{0};
    Vector3 lightDirection{0, -1, 0};  // towards which the light travels
    Vector4 lightColor{1};             // rgb x intensity
    Vector4 ambientSky{0}, ambientEquator{0}, ambientGround{0};
    Vector4 skyTop{0}, skyHorizon{0}, skyBottom{0};
    float shadowStrength = 0;  // 0: no shadows
};

struct GpuClear {
    bool color = true;
    bool depth = true;
    Vector4 colorValue{0, 0, 0, 1};
};

// GL calls a backend made in one frame, by kind: what a browser's WebGL pays for, call by
// call. Resource uploads made during the frame (a new mesh, a changed texture) count in it.
struct GpuCallCounts {
    int uniformUploads = 0;  // glUniform*
    int bufferUploads = 0;   // glBufferData, glBufferSubData
    int textureUploads = 0;  // glTexImage2D
    int drawCalls = 0;       // glDraw*
    int clears = 0;          // glClear
    int stateChanges = 0;    // binds, enables, blend, depth, cull, viewport, scissor, attributes
    int queries = 0;         // glGet*, uniform locations included
    int total() const {
        return uniformUploads + bufferUploads + textureUploads + drawCalls + clears + stateChanges + queries;
    }
};

struct GpuFrameStats {
    int drawCalls = 0;
    int stateChanges = 0;  // pass, pipeline, texture and scissor changes
    int instances = 0;     // meshes, particles and UI quads drawn
    GpuCallCounts gl;      // calls that reached the device; all zero for the null backend
};

// The renderer's only door to the GPU. The frame build calls the public members; this
// base drops redundant state changes and counts what reaches the device, so the GL
// backend and the null backend (which records and executes nothing) report the same.
class GpuBackend {
public:
    virtual ~GpuBackend() = default;
    virtual bool executesDrawing() const = 0;

    void BeginFrame(int width, int height);
    void BeginShadowPass(int size, const GpuSceneConstants& constants);
    void BeginCameraPass(const Vector4& viewportPixels, const GpuClear& clear,
                         const GpuSceneConstants& constants);
    void BeginUiPass(int width, int height);
    void SetPipeline(GpuPipeline pipeline);
    void SetTexture(uint32_t texture);
    // x, y, width, height in pixels; width < 0 for none.
    void SetScissor(const Vector4& clip);
    void DrawSky();
    void DrawMesh(const Mesh& mesh, std::span<const GpuMeshInstance> instances);
    void DrawParticles(std::span<const GpuParticle> particles);
    void DrawUi(std::span<const GpuUiVertex> vertices);  // four vertices per quad
    void EndFrame();

    // Resource upload, keyed by the caller's ids; uploads again when the version changes.
    virtual void UploadMesh(const Mesh& mesh) = 0;
    virtual void ReleaseMesh(uint32_t meshId) = 0;
    virtual void UploadTexture(uint32_t textureId, const ui::UiTexture& texture) = 0;
    virtual void ReleaseTexture(uint32_t textureId) = 0;
    // RGBA rows from the top, of the frame just drawn; false when nothing is drawn.
    virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;

    const GpuFrameStats& frameStats() const { return _last; }

protected:
    // The current frame's device calls, for a backend to count what it makes.
    GpuCallCounts& currentCallCounts() { return _current.gl; }

    virtual void DoBeginFrame(int width, int height) = 0;
    virtual void DoBeginShadowPass(int size, const GpuSceneConstants& constants) = 0;
    virtual void DoBeginCameraPass(const Vector4& viewport, const GpuClear& clear,
                                   const GpuSceneConstants& c) = 0;
    virtual void DoBeginUiPass(int width, int height) = 0;
    virtual void DoSetPipeline(GpuPipeline pipeline) = 0;
    virtual void DoSetTexture(uint32_t texture) = 0;
    virtual void DoSetScissor(const Vector4& clip) = 0;
    virtual void DoDrawSky() = 0;
    virtual void DoDrawMesh(const Mesh& mesh, std::span<const GpuMeshInstance> instances) = 0;
    virtual void DoDrawParticles(std::span<const GpuParticle> particles) = 0;
    virtual void DoDrawUi(std::span<const GpuUiVertex> vertices) = 0;
    virtual void DoEndFrame() = 0;

private:
    void ResetState();
    GpuFrameStats _current, _last;
    GpuPipeline _pipeline = GpuPipeline::None;
    uint32_t _texture = UINT32_MAX;
    Vector4 _scissor{0, 0, -2, -2};
};

// Executes nothing; keeps a log of calls when asked (tests read what would be drawn).
class NullGpuBackend : public GpuBackend {
public:
    struct Call {
        enum Kind {
            Frame,
            ShadowPass,
            CameraPass,
            UiPass,
            Pipeline,
            Texture,
            Scissor,
            Sky,
            Mesh,
            Particles,
            Ui,
            End
        };
        Kind kind;
        GpuPipeline pipeline = GpuPipeline::None;
        uint32_t id = 0;  // mesh id or texture id
        size_t count = 0;
        Vector4 value{0};  // scissor or viewport
    };
    bool executesDrawing() const override { return false; }
    bool recordCalls = false;
    std::vector<Call> calls;  // of the current/last frame
    std::vector<GpuMeshInstance> meshInstances;
    std::vector<GpuParticle> particles;
    std::vector<GpuUiVertex> uiVertices;
    GpuSceneConstants lastConstants;

    void UploadMesh(const Mesh&) override { ++meshUploads; }
    void ReleaseMesh(uint32_t) override {}
    void UploadTexture(uint32_t, const ui::UiTexture&) override { ++textureUploads; }
    void ReleaseTexture(uint32_t) override {}
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
    int meshUploads = 0;
    int textureUploads = 0;

protected:
    void DoBeginFrame(int, int) override;
    void DoBeginShadowPass(int, const GpuSceneConstants&) override { Record({Call::ShadowPass}); }
    void DoBeginCameraPass(const Vector4& viewport, const GpuClear&, const GpuSceneConstants& c) override;
    void DoBeginUiPass(int, int) override { Record({Call::UiPass}); }
    void DoSetPipeline(GpuPipeline p) override { Record({Call::Pipeline, p}); }
    void DoSetTexture(uint32_t t) override { Record({Call::Texture, GpuPipeline::None, t}); }
    void DoSetScissor(const Vector4& clip) override {
        Record({Call::Scissor, GpuPipeline::None, 0, 0, clip});
    }
    void DoDrawSky() override { Record({Call::Sky}); }
    void DoDrawMesh(const engine::Mesh& mesh, std::span<const GpuMeshInstance> instances) override;
    void DoDrawParticles(std::span<const GpuParticle> p) override;
    void DoDrawUi(std::span<const GpuUiVertex> v) override;
    void DoEndFrame() override { Record({Call::End}); }

private:
    void Record(Call c) {
        if (recordCalls) calls.push_back(c);
    }
};

}  // namespace engine
