#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/GpuBackend.h"

namespace engine {

class Camera;
class GameObject;
class Mesh;
namespace ui {
struct UiDrawList;
struct UiFrameBridge;
}  // namespace ui

// Draws the frame in FramePhase::Render: the shadow map, then every enabled camera by
// depth (sky, lit meshes, outlines, particles), then the UI quads over everything.
// Meshes are instanced per mesh, so draw calls grow with the number of distinct meshes,
// not of objects. The frame is built the same against any backend.
class Renderer : public EngineModule {
public:
    explicit Renderer(std::unique_ptr<GpuBackend> backend);
    ~Renderer() override;
    // Installs the renderer of the running engine; a second call returns the first one.
    static Renderer& Install(std::unique_ptr<GpuBackend> backend) {
        return Engine::Current()->GetOrAddModule<Renderer>(std::move(backend));
    }
    static Renderer* Find() { return Engine::Current() ? Engine::Current()->GetModule<Renderer>() : nullptr; }

    // Builds and submits one frame at the current screen size.
    void RenderFrame();
    GpuBackend& backend() { return *_backend; }
    const GpuFrameStats& lastFrameStats() const { return _backend->frameStats(); }

    // Pixel size of the shadow map.
    int shadowMapSize = 2048;
    // Logs the last frame's draw and GL call counts every this many frames (0: never).
    // Starts from LANTERNFALL_RENDER_STATS=N in the environment, so any run can show them.
    int logStatsEvery = 0;

    // Draws the current state once more and reads it back (RGBA, rows from the top).
    // False when the backend draws nothing (headless).
    bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height);

private:
    struct Batch {
        const Mesh* mesh = nullptr;
        std::vector<GpuMeshInstance> instances;
        std::vector<GpuMeshInstance> casters;
        std::vector<GpuMeshInstance> outlines;
        std::vector<GpuMeshInstance> hiddenOutlines;  // outlines in mode All
    };

    void CollectCorrections();
    const Matrix4* CorrectionFor(const GameObject& object) const;
    void CollectMeshes();
    Batch& BatchFor(const Mesh& mesh);
    void CollectOutlines();
    void ComputeSceneConstants(const Camera& camera, GpuSceneConstants& c) const;
    Matrix4 ComputeLightMatrix(const Camera* focus) const;
    void DrawShadowPass();
    void DrawCamera(Camera& camera);
    void DrawParticles(const Camera& camera);
    void DrawUi();
    void UploadUiTextures(ui::UiFrameBridge& bridge);
    void ReleaseDeadMeshes();
    void LogStats() const;

    std::unique_ptr<GpuBackend> _backend;
    std::vector<Batch> _batches;
    std::unordered_map<uint32_t, size_t> _batchIndex;  // by mesh id
    std::vector<size_t> _freeBatchSlots;
    std::vector<class MeshRenderer*> _outlinedScratch;
    std::unordered_map<const GameObject*, Matrix4> _corrections;
    std::vector<Camera*> _cameras;
    std::vector<GpuParticle> _particles;
    std::vector<std::pair<float, size_t>> _systemOrder;
    std::vector<GpuUiVertex> _uiVertices;
    std::unique_ptr<ui::UiDrawList> _uiList;
    std::unordered_map<uint32_t, uint32_t> _uploadedMeshVersions;
    std::unordered_map<uint32_t, std::weak_ptr<const Mesh>> _uploadedMeshes;
    std::unordered_map<uint32_t, uint32_t> _uploadedTextureVersions;
    Matrix4 _lightMatrix{1};
    bool _shadowsThisFrame = false;
    Vector3 _shadowBoundsMin{0}, _shadowBoundsMax{0};
    int64_t _frames = 0;
};

}  // namespace engine
