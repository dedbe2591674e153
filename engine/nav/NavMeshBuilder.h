#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {

// Project navigation settings (assets/project/navigation.json). Metres and degrees.
struct NavMeshBuildSettings {
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    float agentRadius = 0.35f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;
    int tileSize = 64;  // cells per tile side
    std::vector<std::string> walkableLayers{"Default"};

    // Reads the file over the defaults; logs and keeps the defaults on failure.
    bool LoadFile(const std::filesystem::path& file);
};

// World-space triangles to bake; walls are rasterised as blockers only.
struct NavMeshInput {
    std::vector<float> vertices;    // x, y, z
    std::vector<int> triangles;     // three indices each
    std::vector<uint8_t> walkable;  // per triangle: 1 walkable geometry, 0 a wall
    void AddBox(const Matrix4& boxToWorld, const Vector3& halfExtents, bool walkable);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkable);
    uint64_t Hash() const;
    void Bounds(Vector3& min, Vector3& max) const;
};

// The result of a bake: the tile cache's layers, from which a run-time mesh is built
// quickly (and rebuilt around obstacles).
struct BakedNavMesh {
    struct Tile {
        std::vector<uint8_t> layer;  // a tile cache layer
    };
    Vector3 origin{0};
    int tilesX = 0, tilesZ = 0;
    NavMeshBuildSettings settings;
    uint64_t inputHash = 0;
    std::vector<Tile> tiles;
    // Detour tiles built from the layers, so loading needs no rebuild.
    std::vector<std::vector<uint8_t>> navTiles;
};

// A bake covers at most this many cells of the ground plane (1024 x 1024; a level of the
// game covers tens of thousands). Larger bakes take seconds to minutes and gigabytes.
inline constexpr int64_t kMaxNavBakeCells = int64_t{1024} * 1024;

// Why input cannot be baked with settings (too many cells, or bounds that are not finite),
// or "" when it can.
std::string NavBakeProblem(const NavMeshInput& input, const NavMeshBuildSettings& settings);

// Throws std::runtime_error with NavBakeProblem's message for input that cannot be baked.
std::shared_ptr<const BakedNavMesh> BakeNavMesh(const NavMeshInput& input,
                                                const NavMeshBuildSettings& settings);

// The run-time mesh of a scene: a Detour mesh kept in step with a tile cache, so box
// obstacles can be carved in and out.
class NavMeshData {
public:
    explicit NavMeshData(const BakedNavMesh& baked);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    bool valid() const { return _valid; }
    dtNavMesh* navMesh() const { return _navMesh; }
    dtNavMeshQuery* query() const { return _query; }
    dtTileCache* tileCache() const { return _tileCache; }
    // Rebuilds tiles touched by added or removed obstacles.
    void Update(float dt);

private:
    struct Helpers;
    std::unique_ptr<Helpers> _helpers;
    dtNavMesh* _navMesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtTileCache* _tileCache = nullptr;
    bool _valid = false;
};

}  // namespace engine
