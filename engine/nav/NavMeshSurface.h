#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// On a level's root: bakes the navigation mesh from the static colliders below it when
// it wakes (walkable layers are ground, other layers block as walls). Bakes are cached
// for the run by cacheKey (the object's name when empty) and the geometry they came
// from, so loading the same level again does not bake again.
class NavMeshSurface final : public Component {
public:
    std::string cacheKey;

    void Awake() override;
    void OnDestroy() override;
    // Bakes (or loads from the run's cache) and hands the mesh to the scene.
    void BuildNavMesh();
    bool lastBuildFromCache() const { return _fromCache; }
    // Why the colliders below this surface (inactive ones too) cannot be baked, or "":
    // the check the asset validator and the game share.
    std::string BakeProblem() const;

private:
    bool _fromCache = false;
};

// The enabled static colliders below root (root included) as a surface there would bake
// them: walkable layers as ground, the others as walls.
NavMeshInput CollectNavMeshInput(const GameObject& root, const NavMeshBuildSettings& settings,
                                 bool includeInactive = false);

}  // namespace engine
