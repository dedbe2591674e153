#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "game/Tools/Palette.h"

namespace Tools {

enum class BlockKind { Floor, Wall, Ramp };

// Level geometry written as one entry: its size is both the solid and the visible shape,
// and its colour is a slot of the level's palette. Floors and walls are boxes; a ramp is
// a wedge that rises along the object's +Z. A block is its object's collider (static
// unless a body sits above it) and adds its mesh when it wakes.
class Block final : public engine::Collider {
public:
    BlockKind kind = BlockKind::Wall;
    std::optional<PaletteSlot> color;  // the slot of the kind ("wall" for walls) when unset

    // Metres along x, y and z, centred on the object. Each must be a positive number: a
    // bad size is refused with an error in the log and the old one stays.
    engine::Vector3 size() const { return _size; }
    void SetSize(const engine::Vector3& size);
    // What is wrong with a size, or "" when it may be used.
    static std::string SizeProblem(const engine::Vector3& size);

    PaletteSlot Slot() const;
    // The slot's colour in the palette of the nearest level above, else the default one.
    engine::Color Colour() const;
    engine::PrimitiveType MeshShape() const;
    // The visible shape at the block's size, as the renderer draws it.
    std::shared_ptr<engine::Mesh> BuildMesh() const;

    void Awake() override;

    std::unique_ptr<btCollisionShape> CreateShape(const engine::Vector3& scale) const override;
    void NavigationTriangles(std::vector<engine::Vector3>& out) const override;

private:
    engine::Vector3 _size{1, 1, 1};
};

}  // namespace Tools
