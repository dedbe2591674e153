/*
 * Builds everything a block shows and collides with from its kind and one stored size: the drawn
 * mesh, the physics shape and the triangles for navigation. SetSize is the way to change that
 * size; it checks the value first and then refreshes both the collider and a mesh that already
 * exists. Awake adds the mesh parts and paints them with the colour found through the block's slot
 * and the nearest level palette.
 */
#include "game/Tools/Block.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/render/MeshRenderer.h"
#include "game/Tools/LevelPalette.h"

namespace Tools {

std::string Block::SizeProblem(const engine::Vector3& size) {
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(size[axis]) || size[axis] <= 0)
            return fmt::format("a block's size must be positive along x, y and z, found [{}, {}, {}]", size.x,
                               size.y, size.z);
    return {};
}

void Block::SetSize(const engine::Vector3& size) {
    if (std::string problem = SizeProblem(size); !problem.empty()) {
        engine::Log::Error("Block '{}': {}; it keeps its size", gameObject().name(), problem);
        return;
    }
    // The size is stored before ShapeChanged, because CreateShape reads _size.
    _size = size;
    ShapeChanged();
    // Before Awake there may be no filter or no mesh yet; nothing is lost, as Awake builds the
    // mesh from _size.
    if (auto* filter = gameObject().GetComponent<engine::MeshFilter>(); filter && filter->mesh) {
        filter->size = _size;
        filter->mesh = engine::MeshLibrary::Get().Primitive(MeshShape(), _size);
    }
}

// An explicit color wins over the kind. Walls leave the switch for the last return, which also
// covers a value outside the enum.
PaletteSlot Block::Slot() const {
    if (color) return *color;
    switch (kind) {
        case BlockKind::Floor:
            return PaletteSlot::Floor;
        case BlockKind::Ramp:
            return PaletteSlot::Ramp;
        case BlockKind::Wall:
            break;
    }
    return PaletteSlot::Wall;
}

engine::Color Block::Colour() const {
    const auto* level = gameObject().GetComponentInParent<LevelPalette>(true);
    return (level ? level->Colors() : Palette::Default()).Get(Slot());
}

engine::PrimitiveType Block::MeshShape() const {
    return kind == BlockKind::Ramp ? engine::PrimitiveType::Wedge : engine::PrimitiveType::Box;
}

std::shared_ptr<engine::Mesh> Block::BuildMesh() const {
    return kind == BlockKind::Ramp ? engine::primitives::Wedge(_size) : engine::primitives::Box(_size);
}

void Block::Awake() {
    // A copy of a woken block already carries the parts it added.
    auto* filter = gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
    filter->primitive = MeshShape();
    filter->size = _size;
    filter->mesh = engine::MeshLibrary::Get().Primitive(MeshShape(), _size);
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
    // Each block gets a material of its own, even when a copy brought a renderer along, so
    // colouring one block can't recolour another.
    renderer->material = std::make_shared<engine::Material>();
    renderer->material->color = Colour();
    // Nothing lies under a floor for its shadow to fall on.
    renderer->castShadows = kind != BlockKind::Floor;
}

std::unique_ptr<btCollisionShape> Block::CreateShape(const engine::Vector3& scale) const {
    // A mirrored object has a negative scale and a flattened one a zero scale, so the extents are
    // made positive and at least 1e-3. Size (2, 1, 4) at scale (1, -1, 0) gives (2, 1, 0.001); the
    // box shape then takes half of that.
    const engine::Vector3 extents = glm::max(glm::abs(_size * scale), engine::Vector3(1e-3f));
    if (kind != BlockKind::Ramp) return std::make_unique<btBoxShape>(engine::ToBt(extents * 0.5f));
    auto hull = std::make_unique<btConvexHullShape>();
    for (const engine::Vector3& corner : engine::primitives::WedgeCorners(extents))
        hull->addPoint(engine::ToBt(corner), false);
    // The surface is the wedge itself; the other shape's margin keeps contacts smooth.
    hull->setMargin(0);
    // Passing false to addPoint put off the bounds update, so it is done once here, after the last
    // corner and after the margin, which the bounds include.
    hull->recalcLocalAabb();
    return hull;
}

// Appends to out one position per index, so corners shared between triangles repeat. The positions
// follow _size alone, without the scale that CreateShape applies.
void Block::NavigationTriangles(std::vector<engine::Vector3>& out) const {
    const auto mesh = BuildMesh();
    for (uint32_t index : mesh->indices) out.push_back(mesh->vertices[index].position);
}

namespace {
const engine::EnumRegistration<BlockKind> kKind("BlockKind", {{"floor", BlockKind::Floor},
                                                              {"wall", BlockKind::Wall},
                                                              {"ramp", BlockKind::Ramp}});

// Only size is a property with a setter and a check; kind and color are written directly, so
// setting them doesn't rebuild the shape or repaint the mesh.
const engine::ComponentRegistration<Block> kBlock("Block", [](auto& type) {
    type.Field("kind", &Block::kind);
    type.Property("size", &Block::size, &Block::SetSize, &Block::SizeProblem);
    type.Field("color", &Block::color);
});
}  // namespace

}  // namespace Tools
