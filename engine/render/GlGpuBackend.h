/*
 * Draws the renderer's frames with OpenGL ES, behind the interface that the frame code uses.
 * Callers use the base class's public methods, which drop repeated state and then call the
 * protected Do methods here. The GL state sits in Impl, which is only declared here, so users of
 * this header need no GL headers. Create is the way to get an instance, since the constructor is
 * private.
 */
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GpuBackend.h"

namespace engine {

// OpenGL ES 3.0 backend. Needs a current context (the Window makes one) for its whole life.
class GlGpuBackend : public GpuBackend {
public:
    // Compiles the shaders; on failure returns nullptr and sets error.
    static std::unique_ptr<GlGpuBackend> Create(std::string& error);
    // Defined out of line because unique_ptr can delete Impl only where its full type is known.
    ~GlGpuBackend() override;

    bool executesDrawing() const override { return true; }
    void UploadMesh(const Mesh& mesh) override;
    void ReleaseMesh(uint32_t meshId) override;
    void UploadTexture(uint32_t textureId, const ui::UiTexture& texture) override;
    void ReleaseTexture(uint32_t textureId) override;
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override;

protected:
    void DoBeginFrame(int width, int height) override;
    void DoBeginShadowPass(int size, const GpuSceneConstants& constants) override;
    void DoBeginCameraPass(const Vector4& viewport, const GpuClear& clear,
                           const GpuSceneConstants& c) override;
    void DoBeginUiPass(int width, int height) override;
    void DoSetPipeline(GpuPipeline pipeline) override;
    void DoSetTexture(uint32_t texture) override;
    void DoSetScissor(const Vector4& clip) override;
    void DoDrawSky() override;
    // The base has already returned on an empty span, so instances holds at least one element.
    void DoDrawMesh(const Mesh& mesh, std::span<const GpuMeshInstance> instances) override;
    void DoDrawParticles(std::span<const GpuParticle> particles) override;
    void DoDrawUi(std::span<const GpuUiVertex> vertices) override;
    void DoEndFrame() override;

private:
    struct Impl;
    GlGpuBackend();
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
