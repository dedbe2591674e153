/*
 * Turns world-space triangles into a tiled walkable mesh in two stages. BakeNavMesh cuts the
 * ground plane into tiles, has Recast reduce each to height layers, then builds a temporary
 * NavMeshData from the layers and copies its finished Detour tiles into the bake. A later
 * NavMeshData loads copies of both: the Detour tiles to walk on at once, the layers so that Update
 * can rebuild tiles around obstacles. Origin, cell size and tile size must agree between the tile
 * cache and the Detour mesh, so both take them from the same BakedNavMesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Caps the layers BakeTile keeps and also sizes the tile tables of the cache and the mesh, so the
// two uses have to change together.
constexpr int kMaxLayersPerTile = 4;
constexpr int kMaxObstacles = 256;
constexpr unsigned short kWalkFlag = 1;

// Layers are kept as they are: they are small, and the cache lives in memory.
struct RawCompressor final : dtTileCacheCompressor {
    // Detour sizes the output buffer from this. A plain copy never grows, so the input size is
    // enough.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Walkable polygons get the walk flag; carved-out ones stay unwalkable.
struct WalkFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // The remap has to come before the flag is chosen, because the next line tests for
            // area 0. Without it, walkable polygons would get no flags, and Detour's default query
            // filter passes over polygons without flags.
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
            polyFlags[i] = polyAreas[i] == 0 ? kWalkFlag : 0;
        }
    }
};

// Smallest power of two not below v, and 1 for v of 1 or less: 24 gives 32, 32 stays 32.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds down: 32 gives 5, and so does 63. Values of 1 or less give 0.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

// Converts metres to whole cells, rounding against the agent: height and radius go up so that
// clearance is never underestimated, climb goes down so that no step is too high. With the
// defaults, height is 2.0 / 0.1 = 20 cells, climb 0.4 / 0.1 = 4 and radius 0.35 / 0.15 = 2.33, so
// 3.
rcConfig RecastConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // The border has to be wider than the erosion radius, so that erosion at a tile's edge sees
    // the neighbour's geometry. By default it is 3 + 3 = 6 cells, which makes the grid 64 + 12 =
    // 76 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// Unlike rcConfig, the tile cache takes the agent's sizes in world units, so they are passed on
// without rounding.
dtTileCacheParams TileCacheParams(const BakedNavMesh& baked) {
    const auto& s = baked.settings;
    dtTileCacheParams p{};
    p.orig[0] = baked.origin.x;
    p.orig[1] = baked.origin.y;
    p.orig[2] = baked.origin.z;
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.width = s.tileSize;
    p.height = s.tileSize;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.maxSimplificationError = 1.3f;
    // Room for the highest number of layers BakeTile can produce: 3 x 2 tiles give 24 slots. At
    // least 1, even for a bake without tiles.
    p.maxTiles = std::max(1, baked.tilesX * baked.tilesZ * kMaxLayersPerTile);
    p.maxObstacles = kMaxObstacles;
    return p;
}

// Rasterises one tile (with its border) and turns its walkable spans into layers.
void BakeTile(rcContext& ctx, const NavMeshInput& input, const std::vector<uint8_t>& areas,
              const rcConfig& base, const Vector3& origin, int tx, int tz, float maxY, float minY,
              dtTileCacheCompressor& comp, std::vector<BakedNavMesh::Tile>& out) {
    rcConfig cfg = base;
    // With the defaults a tile is 64 * 0.15 = 9.6 m wide. Tile 0 then runs from 0.9 m before the
    // origin to 10.5 m after it, border included, and overlaps its neighbour by two borders.
    const float tileWorld = cfg.tileSize * cfg.cs;
    cfg.bmin[0] = origin.x + tx * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = minY;
    cfg.bmin[2] = origin.z + tz * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = origin.x + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = maxY;
    cfg.bmax[2] = origin.z + (tz + 1) * tileWorld + cfg.borderSize * cfg.cs;

    // Recast objects need their own free functions, so the unique_ptr carries them as deleters and
    // each early return below still releases everything. A step that fails returns before any
    // layer is added, and the bake goes on with the next tile.
    std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return;
    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    // Every tile gets the whole triangle list; Recast clips it to the tile's bounds. The areas are
    // computed once for all tiles.
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), vertexCount, input.triangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
        return;
    // The order matters. Low obstacles such as kerbs become walkable first, then the ledge filter
    // can still reject spans beside a drop; the other way round the first filter would undo the
    // second. The last filter removes spans without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                               rcFreeCompactHeightfield);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return;
    // Pulls walkable ground back from walls and edges by the agent's radius, so that a path for
    // its centre keeps the body clear. It must run before the layers are built, since they take
    // over the eroded areas.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return;
    std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> layers(
        rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
    // Splits overlapping floors, such as a bridge and the ground below it, into separate layers
    // and leaves the border out of them.
    if (!rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers)) return;

    // Layers after the fourth are dropped, in keeping with the table sizes computed from the same
    // constant.
    for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour calls the second tile axis y; on the ground plane it is the world's z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header holds cell sizes in 8 bits. Without its border a layer is tileSize cells
        // wide, and LoadFile accepts at most 250, which fits.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            continue;
        // Detour allocated the buffer, so the bytes are copied into the bake and the original goes
        // back through dtFree.
        out.push_back({std::vector<uint8_t>(data, data + size)});
        dtFree(data);
    }
}

}  // namespace

// ---- settings and input ---------------------------------------------------------------

namespace {

// A number of the settings file into value, if the file has it; one that the value's type
// cannot hold (a fraction for a whole number, a float past its range) is an error.
template <class T>
void ReadSetting(const nlohmann::json& json, const char* key, T& value) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if constexpr (std::is_integral_v<T>) {
        // Compared as 64-bit values before the cast, so a number too large for T is refused and
        // not cut down to something plausible.
        if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<T>::min() ||
            it->get<int64_t>() > std::numeric_limits<T>::max())
            throw std::runtime_error(std::string("/") + key + " should be a whole number");
        value = static_cast<T>(it->get<int64_t>());
    } else {
        // The negated comparison also refuses NaN, for which <= is false. A value such as 1e39 is
        // a valid double but past a float's range, so it is an error too.
        if (!it->is_number() || !(std::fabs(it->get<double>()) <= std::numeric_limits<T>::max()))
            throw std::runtime_error(std::string("/") + key + " should be a number");
        value = static_cast<T>(it->get<double>());
    }
}

}  // namespace

bool NavMeshBuildSettings::LoadFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadBoundedFile(file, FileLimits::kSettings);
    } catch (const FileReadError& e) {
        Log::Error("{}: cannot read the navigation settings ({}); using the defaults", file.string(),
                   e.reason());
        return false;
    }
    try {
        auto json = ParseBoundedJson<nlohmann::json>(text, /*allowComments=*/true);
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        // Settings are read into a copy that replaces *this only after every check. A file with a
        // good cellSize and a bad tileSize therefore changes nothing at all.
        NavMeshBuildSettings s = *this;
        ReadSetting(json, "cellSize", s.cellSize);
        ReadSetting(json, "cellHeight", s.cellHeight);
        ReadSetting(json, "agentRadius", s.agentRadius);
        ReadSetting(json, "agentHeight", s.agentHeight);
        ReadSetting(json, "agentMaxClimb", s.agentMaxClimb);
        ReadSetting(json, "agentMaxSlope", s.agentMaxSlope);
        ReadSetting(json, "tileSize", s.tileSize);
        if (json.contains("walkableLayers"))
            s.walkableLayers = json["walkableLayers"].get<std::vector<std::string>>();
        // The cell sizes are divisors later on, so zero is refused. A radius of 0 is allowed and
        // means no erosion.
        if (s.cellSize <= 0 || s.cellHeight <= 0 || s.agentRadius < 0 || s.agentHeight <= 0 ||
            s.tileSize < 8 || s.tileSize > 250)
            throw std::runtime_error("sizes must be positive and /tileSize within 8..250");
        *this = s;
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}: bad navigation settings: {}", file.string(), e.what());
        return false;
    }
}

void NavMeshInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool isWalkable) {
    // Index of the first new vertex, read before the pushes below. With 24 floats stored it is 8,
    // and the triangle gets 8, 9 and 10. Corners are not shared between triangles.
    int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : {a, b, c}) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    // Front faces are clockwise seen from the front (the engine's mesh convention), which
    // is also what Recast takes as facing up.
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavMeshInput::AddBox(const Matrix4& m, const Vector3& h, bool isWalkable) {
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign on x, y and z: corner 5 is (+x, -y, +z). The face
        // table below depends on this numbering; corners 2, 3, 6 and 7 have bit 1 set and form the
        // top.
        Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = Vector3(m * Vector4(local, 1));
    }
    int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : c) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    // Faces wound so that their normals point outwards (top faces up).
    static const int faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                     {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : faces) {
        triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
        // One entry per triangle, twelve for a box. BakeNavMesh looks up walkable by triangle
        // number, so both lists must grow together.
        walkable.push_back(isWalkable ? 1 : 0);
    }
}

// Mixes the raw bytes in sequence, so the same shapes added in another order give another hash.
// The product wraps modulo 2^64, as unsigned arithmetic does.
uint64_t NavMeshInput::Hash() const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(vertices.data(), vertices.size() * sizeof(float));
    mix(triangles.data(), triangles.size() * sizeof(int));
    mix(walkable.data(), walkable.size());
    return h;
}

void NavMeshInput::Bounds(Vector3& min, Vector3& max) const {
    min = Vector3(0);
    max = Vector3(0);
    // rcCalcBounds reads the first vertex unconditionally, so empty input has to leave here with
    // zero bounds.
    if (vertices.empty()) return;
    // Passes each vector as an array of three floats, which relies on x, y and z lying next to
    // each other.
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), &min.x, &max.x);
}

// ---- baking ---------------------------------------------------------------------------

std::string NavBakeProblem(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
    // Empty input is no problem: it bakes to a mesh without tiles.
    if (input.triangles.empty()) return "";
    Vector3 min, max;
    input.Bounds(min, max);
    // Counted in double, so that huge extents cannot overflow an integer. At 0.15 m cells, 150 x
    // 150 m is 1000 x 1000 cells and passes, while 300 x 300 m is 4,000,000 and exceeds the limit
    // of 1,048,576.
    const double width = std::ceil((static_cast<double>(max.x) - min.x) / settings.cellSize);
    const double depth = std::ceil((static_cast<double>(max.z) - min.z) / settings.cellSize);
    // Tested before the size, because a comparison with NaN is false and would let it through.
    if (!std::isfinite(width) || !std::isfinite(depth))
        return "the static colliders reach positions that are not finite";
    if (width * depth > static_cast<double>(kMaxNavBakeCells))
        return fmt::format(
            "the static colliders span {:.0f} x {:.0f} m, {:.0f} x {:.0f} navigation cells, more "
            "than the limit of {} cells",
            max.x - min.x, max.z - min.z, width, depth, kMaxNavBakeCells);
    return "";
}

std::shared_ptr<const BakedNavMesh> BakeNavMesh(const NavMeshInput& input,
                                                const NavMeshBuildSettings& settings) {
    if (std::string problem = NavBakeProblem(input, settings); !problem.empty())
        throw std::runtime_error(problem);
    auto baked = std::make_shared<BakedNavMesh>();
    baked->settings = settings;
    baked->inputHash = input.Hash();
    // The result still carries its settings and hash. A NavMeshData made from it has no tiles and
    // stays invalid.
    if (input.triangles.empty()) return baked;

    Vector3 min, max;
    input.Bounds(min, max);
    baked->origin = min;
    const float tileWorld = settings.tileSize * settings.cellSize;
    // A partly covered tile counts as a whole one: 20 m / 9.6 m = 2.08 gives 3. Geometry without
    // any width still gets one tile.
    baked->tilesX = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / tileWorld)));
    baked->tilesZ = std::max(1, static_cast<int>(std::ceil((max.z - min.z) / tileWorld)));

    // Slope decides what is walkable on walkable geometry; walls only block.
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    // Starts as unwalkable because Recast's marking only sets the triangles that are shallow
    // enough and leaves the others alone.
    std::vector<uint8_t> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, input.vertices.data(),
                            static_cast<int>(input.vertices.size() / 3), input.triangles.data(),
                            triangleCount, areas.data());
    // Has to follow the marking, which would otherwise leave the flat top of a wall walkable.
    for (int i = 0; i < triangleCount; ++i)
        if (!input.walkable[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = RC_NULL_AREA;

    const rcConfig cfg = RecastConfig(settings);
    RawCompressor comp;
    for (int tz = 0; tz < baked->tilesZ; ++tz)
        for (int tx = 0; tx < baked->tilesX; ++tx)
            BakeTile(ctx, input, areas, cfg, min, tx, tz, max.y + settings.agentHeight, min.y - 1, comp,
                     baked->tiles);

    // navTiles is still empty here, which makes the constructor build the Detour tiles from the
    // layers. They are copied out because the temporary mesh frees its own when it goes out of
    // scope.
    NavMeshData built(*baked);
    const dtNavMesh* mesh = built.navMesh();
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header && tile->dataSize > 0)
            baked->navTiles.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    return baked;
}

// ---- run-time mesh --------------------------------------------------------------------

struct NavMeshData::Helpers {
    // The tile cache keeps pointers to these three objects, so they must live as long as it does.
    dtTileCacheAlloc alloc;
    RawCompressor comp;
    WalkFlags process;
};

NavMeshData::NavMeshData(const BakedNavMesh& baked) : _helpers(std::make_unique<Helpers>()) {
    _navMesh = dtAllocNavMesh();
    _query = dtAllocNavMeshQuery();
    _tileCache = dtAllocTileCache();
    // Every early return leaves _valid false, with objects that the destructor can still free.
    if (baked.tiles.empty()) return;

    dtTileCacheParams tcParams = TileCacheParams(baked);
    if (dtStatusFailed(_tileCache->init(&tcParams, &_helpers->alloc, &_helpers->comp, &_helpers->process)))
        return;

    // Tile and polygon numbers share 22 bits of a 32-bit Detour reference, which leaves the 10
    // that Detour needs for its salt. 3 x 2 tiles make 24 slots, rounded to 32: 5 tile bits and 17
    // polygon bits. The cap of 14 keeps at least 8 bits, or 256 polygons per tile.
    const int tileBits = std::min(Log2(NextPow2(baked.tilesX * baked.tilesZ * kMaxLayersPerTile)), 14);
    dtNavMeshParams params{};
    dtVcopy(params.orig, &baked.origin.x);
    params.tileWidth = baked.settings.tileSize * baked.settings.cellSize;
    params.tileHeight = params.tileWidth;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    if (dtStatusFailed(_navMesh->init(&params))) return;

    for (const auto& tile : baked.tiles) {
        // The cache owns a copy, so a shared bake serves any number of scenes.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.layer.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.layer.data(), tile.layer.size());
        // With the free-data flag the cache owns the buffer once the call succeeds. After a
        // failure it is still ours to free.
        if (dtStatusFailed(_tileCache->addTile(data, static_cast<int>(tile.layer.size()),
                                               DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
            dtFree(data);
    }
    // The slow path serves the bake itself; a finished bake takes the other branch and only copies
    // tiles.
    if (baked.navTiles.empty()) {
        for (int tz = 0; tz < baked.tilesZ; ++tz)
            for (int tx = 0; tx < baked.tilesX; ++tx) _tileCache->buildNavMeshTilesAt(tx, tz, _navMesh);
    } else {
        for (const auto& tile : baked.navTiles) {
            auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
            std::memcpy(data, tile.data(), tile.size());
            if (dtStatusFailed(
                    _navMesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr)))
                dtFree(data);
        }
    }
    // The search pool holds 2048 nodes. This comes last, so valid() means that cache, mesh and
    // query are all initialised.
    _valid = !dtStatusFailed(_query->init(_navMesh, 2048));
}

// The query and the cache go before the mesh, and this body runs before _helpers is destroyed, so
// nothing outlives what it points to.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(_query);
    dtFreeTileCache(_tileCache);
    dtFreeNavMesh(_navMesh);
}

void NavMeshData::Update(float dt) {
    if (!_valid) return;
    bool upToDate = false;
    // Detour rebuilds at most one tile per call, so an obstacle across four tiles needs several.
    // The limit of 16 bounds the work of one step; whatever is left continues on the next.
    for (int i = 0; i < 16 && !upToDate; ++i) _tileCache->update(dt, _navMesh, &upToDate);
}

}  // namespace engine
