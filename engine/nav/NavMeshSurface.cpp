/*
 * Gathers the static colliders below an object, bakes them into a navigation mesh and gives it to
 * the scene. CollectNavMeshInput filters the colliders and AddCollider turns each into world-space
 * boxes or triangles. BuildNavMesh hashes that input, asks the module's cache for a matching bake
 * and bakes only on a miss, then passes the result to the scene's NavMeshWorld. BakeProblem runs
 * the same collection and size check without baking.
 */
#include "engine/nav/NavMeshSurface.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

Matrix4 PoseOf(const Transform& t, const Vector3& centre) {
    // Rotation and translation only: sizes carry the scale.
    Vector3 scale = t.lossyScale();
    // The centre is scaled before it is rotated, so an offset of 1 on an axis scaled by 2 lands 2
    // away along the rotated axis.
    return math::TRS(t.position() + t.rotation() * (centre * scale), t.rotation(), Vector3(1));
}

void AddCollider(NavMeshInput& input, const Collider& c, bool walkable) {
    const Transform& t = c.transform();
    // A mirrored object has negative scale. Sizes need its absolute value, while PoseOf keeps the
    // sign so that the centre moves to the mirrored side.
    const Vector3 scale = glm::abs(t.lossyScale());
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        input.AddBox(PoseOf(t, c.center()), box->size() * scale * 0.5f, walkable);
    } else if (auto* compound = dynamic_cast<const CompoundCollider*>(&c)) {
        Matrix4 base = PoseOf(t, c.center());
        // Each part is placed in the compound's unscaled frame, so its centre and its size are
        // scaled here by hand.
        for (const auto& b : compound->boxes())
            input.AddBox(base * math::TRS(b.center * scale, b.rotation, Vector3(1)), b.size * scale * 0.5f,
                         walkable);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        // Mesh vertices are raw local points, so they take the full matrix, scale included, unlike
        // the boxes above.
        const Matrix4& m = t.localToWorldMatrix();
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        // An incomplete last triple is ignored, and a triangle with an index past the vertices is
        // skipped without losing the others.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
            input.AddTriangle(Vector3(m * Vector4(v[idx[i]], 1)), Vector3(m * Vector4(v[idx[i + 1]], 1)),
                              Vector3(m * Vector4(v[idx[i + 2]], 1)), walkable);
        }
    } else if (std::vector<Vector3> corners; c.NavigationTriangles(corners), corners.size() >= 3) {
        // Reached when the collider supplies at least one triangle of its own, three corners each.
        // With fewer corners it falls through to its bounds.
        const Matrix4 m = t.localToWorldMatrix() * math::TRS(c.center(), math::Identity(), Vector3(1));
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            input.AddTriangle(Vector3(m * Vector4(corners[i], 1)), Vector3(m * Vector4(corners[i + 1], 1)),
                              Vector3(m * Vector4(corners[i + 2], 1)), walkable);
    } else {
        // Spheres and capsules bake as their bounds.
        Vector3 min, max;
        // The bounds are used without the object's transform, so they are taken as world space
        // already.
        c.GetBounds(min, max);
        input.AddBox(math::TRS((min + max) * 0.5f, math::Identity(), Vector3(1)), (max - min) * 0.5f,
                     walkable);
    }
}

}  // namespace

void NavMeshSurface::Awake() {
    BuildNavMesh();
}

void NavMeshSurface::OnDestroy() {
    // GetSystem and not NavMeshWorld::Of, which would create a navigation world just to clear it.
    if (Scene* scene = gameObject().scene())
        if (auto* world = scene->GetSystem<NavMeshWorld>()) world->ClearNavMesh();
}

NavMeshInput CollectNavMeshInput(const GameObject& root, const NavMeshBuildSettings& settings,
                                 bool includeInactive) {
    std::vector<int> walkableLayers;
    for (const auto& name : settings.walkableLayers) walkableLayers.push_back(Physics::NameToLayer(name));
    NavMeshInput input;
    for (Collider* c : root.GetComponentsInChildren<Collider>(includeInactive)) {
        // Only static geometry: bodies move, triggers are not solid.
        if (!c->enabled() || c->isTrigger() || c->gameObject().GetComponentInParent<Rigidbody>(true))
            continue;
        // A layer outside the list does not drop the collider; it goes in as a wall.
        bool walkable = std::find(walkableLayers.begin(), walkableLayers.end(), c->gameObject().layer()) !=
                        walkableLayers.end();
        AddCollider(input, *c, walkable);
    }
    return input;
}

void NavMeshSurface::BuildNavMesh() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    NavigationModule& nav = NavigationModule::Get();
    const NavMeshBuildSettings& settings = nav.settings();
    const NavMeshInput input = CollectNavMeshInput(gameObject(), settings);

    const std::string key = cacheKey.empty() ? gameObject().name() : cacheKey;
    // The hash goes with the key, so that changed geometry under the same name is not mistaken for
    // the earlier bake.
    auto baked = nav.Cached(key, input.Hash());
    _fromCache = baked != nullptr;
    if (!baked) {
        // BakeNavMesh would throw for the same problem. Checking first turns it into a log entry,
        // and the return leaves the scene's current mesh as it is.
        if (std::string problem = NavBakeProblem(input, settings); !problem.empty()) {
            Log::Error("Navigation mesh for '{}' is not baked: {}", key, problem);
            return;
        }
        auto start = std::chrono::steady_clock::now();
        baked = BakeNavMesh(input, settings);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Log::Info("Navigation mesh for '{}' baked in {:.1f} ms ({} tiles)", key, ms, baked->tiles.size());
        nav.Store(key, baked);
    }
    // Cached and fresh bakes both end here, and the bake is shared with the cache.
    NavMeshWorld::Of(*scene).SetNavMesh(baked);
}

std::string NavMeshSurface::BakeProblem() const {
    const NavMeshBuildSettings& settings = NavigationModule::Get().settings();
    // Inactive colliders count here but not in BuildNavMesh, so this can report a level as too
    // large although its active part alone would bake.
    return NavBakeProblem(CollectNavMeshInput(gameObject(), settings, /*includeInactive=*/true), settings);
}

}  // namespace engine
