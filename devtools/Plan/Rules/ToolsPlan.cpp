// How blocks, plain shapes and the navigation mesh appear on a level's plan.
#include <DetourNavMesh.h>

#include <cmath>

#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/Tools/Block.h"
#include "game/Tools/PrimitiveShape.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace Tools::Plan;

// The low alpha keeps the floor's own colour visible under the mesh; the edges are more opaque so
// single polygons can be told apart.
constexpr Color kNavFill{0.42f, 0.75f, 1.0f, 0.30f};
constexpr Color kNavEdge{0.62f, 0.86f, 1.0f, 0.75f};
constexpr Color kNavLegend{0.50f, 0.74f, 0.86f, 1};  // the fill as it looks over a floor
constexpr Color kInk{0.10f, 0.11f, 0.13f, 1};

// Scales the three colour channels and leaves alpha alone. A factor below 1 darkens: 0.45 is used
// for ramp arrows and 0.55 for wall outlines.
Color Darker(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Wall leaves the switch for the return at the end, which also catches a value outside the enum.
// With no default case, a compiler can warn when a new slot is not handled here.
const char* SlotName(Tools::PaletteSlot slot) {
    switch (slot) {
        case Tools::PaletteSlot::Floor:
            return "floor";
        case Tools::PaletteSlot::Ramp:
            return "ramp";
        case Tools::PaletteSlot::Accent:
            return "accent";
        case Tools::PaletteSlot::Wall:
            break;
    }
    return "wall";
}

// Names the colour just when it differs from the kind: a floor block in the Floor slot reads
// "floor", one in the Accent slot "floor in the accent colour". The slot is a std::string so that
// == compares the text and not two pointers.
std::string BlockLegend(const Tools::Block& block, const char* kind) {
    const std::string slot = SlotName(block.Slot());
    return slot == kind ? std::string(kind) : std::string(kind) + " in the " + slot + " colour";
}

// Blocks have two rules because walls belong on a layer of their own. The kind tests at the top of
// each are opposites, so a block is drawn by exactly one of them; keep them so when adding a kind.
const PlanRule<Tools::Block> kGroundBlocks(PlanLayer::Ground, [](const Tools::Block& block,
                                                                 PlanPainter& plan) {
    if (block.kind == Tools::BlockKind::Wall) return;
    const Color color = block.Colour();
    plan.Fill(PlanPainter::Footprint(block.transform(), block.size()), color);
    if (block.kind == Tools::BlockKind::Floor) {
        plan.Legend(BlockLegend(block, "floor"), color);
        return;
    }
    // Uphill is the block's +Z.
    const engine::Matrix4& m = block.transform().localToWorldMatrix();
    // The arrow runs 0.4 of the length to each side of the centre, 80% of the ramp in all: a
    // size.z of 5 gives -2 to 2. Both ends pass through the block's matrix, so the arrow turns and
    // scales with it.
    const float half = block.size().z * 0.4f;
    plan.Arrow(PlanPainter::Ground(Vector3(m * engine::Vector4(0, 0, -half, 1))),
               PlanPainter::Ground(Vector3(m * engine::Vector4(0, 0, half, 1))), 3, Darker(color, 0.45f));
    plan.Legend(BlockLegend(block, "ramp") + ", arrow uphill", color);
});

const PlanRule<Tools::Block> kWalls(PlanLayer::Walls, [](const Tools::Block& block, PlanPainter& plan) {
    if (block.kind != Tools::BlockKind::Wall) return;
    const Color color = block.Colour();
    const auto footprint = PlanPainter::Footprint(block.transform(), block.size());
    plan.Fill(footprint, color);
    plan.Outline(footprint, 1.5f, Darker(color, 0.55f));
    plan.Legend(BlockLegend(block, "wall"), color);
});

// Plain shapes placed in the level itself (markers a designer drops in), drawn see-through
// so what lies under them shows, each with its name written on it. Shapes inside a prefab
// are its looks: the prefab's own kind draws it.
const PlanRule<Tools::PrimitiveShape> kShapes(PlanLayer::Areas, [](const Tools::PrimitiveShape& shape,
                                                                   PlanPainter& plan) {
    const engine::Transform* parent = shape.transform().parent();
    // Draws a shape that has no parent or whose parent is a root; anything nested deeper is
    // skipped.
    if (parent && parent->parent()) return;
    const bool round = shape.shape == "cylinder" || shape.shape == "sphere" || shape.shape == "capsule" ||
                       shape.shape == "cone";
    const Vector2 centre = PlanPainter::Ground(shape.transform().position());
    Color fill = shape.color;
    // Only the copy used for filling is thinned; the edge and the legend keep the shape's full
    // colour.
    fill.a *= 0.6f;
    if (round) {
        // The absolute values keep the radius positive under a mirrored scale: size 0.5 at scale
        // -2 gives 1. Only X counts, so a round shape stretched along Z still appears as a circle.
        const float radius = std::abs(shape.size.x) * std::abs(shape.transform().lossyScale().x);
        plan.Disc(centre, radius, fill);
        plan.Ring(centre, radius, 2, shape.color);
    } else {
        const auto footprint = PlanPainter::Footprint(shape.transform(), shape.size);
        plan.Fill(footprint, fill);
        plan.Outline(footprint, 2, shape.color);
    }
    const std::string& name = shape.gameObject().name();
    plan.Label(centre, name, 13, kInk);
    plan.Legend(name, shape.color, round ? LegendMark::Disc : LegendMark::Square);
});

// The surface a level would bake, baked again for the picture.
const PlanRule<engine::NavMeshSurface> kNavigation(
    PlanLayer::Navigation, [](const engine::NavMeshSurface& surface, PlanPainter& plan) {
        // Comes before the early returns, so the entry is made in the measuring pass and even when
        // there is nothing to bake.
        plan.Legend("walkable (navigation mesh)", kNavLegend);
        if (plan.measuring()) return;  // it lies on the floors
        const auto& settings = engine::NavigationModule::Get().settings();
        const engine::NavMeshInput input = engine::CollectNavMeshInput(surface.gameObject(), settings);
        if (input.triangles.empty()) return;
        const auto baked = engine::BakeNavMesh(input, settings);
        // Must outlive the loops below, since mesh refers to the navigation mesh that data hands
        // out.
        engine::NavMeshData data(*baked);
        if (!data.valid()) return;
        const dtNavMesh& mesh = *data.navMesh();
        // getMaxTiles is the number of slots, not of tiles in use; an empty slot has no header and
        // is passed over.
        for (int t = 0; t < mesh.getMaxTiles(); ++t) {
            const dtMeshTile* tile = mesh.getTile(t);
            if (!tile || !tile->header) continue;
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const dtPoly& poly = tile->polys[p];
                // An off-mesh connection is a link between two points and has no area to fill.
                if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
                std::vector<Vector2> outline;
                for (int v = 0; v < poly.vertCount; ++v) {
                    // Detour packs vertices as x, y, z in one float array, so vertex 4 starts at
                    // float 12. Height, at[1], is dropped.
                    const float* at = &tile->verts[poly.verts[v] * 3];
                    outline.push_back({at[0], at[2]});
                }
                plan.Fill(outline, kNavFill);
                // The remainder joins the last corner back to the first and closes the polygon.
                for (size_t v = 0; v < outline.size(); ++v)
                    plan.Line(outline[v], outline[(v + 1) % outline.size()], 1.2f, kNavEdge);
            }
        }
    });

}  // namespace
