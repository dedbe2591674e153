/*
 * Lists enabled outlines in the render world and raises the version when width or colour really
 * changes.
 */
#include "engine/render/Outline.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void Outline::SetOutlineWidth(float width) {
    // Clamped before comparing, so -1 on a zero width counts as no change.
    width = std::max(0.0f, width);
    if (width == _width) return;
    _width = width;
    ++_version;
}

void Outline::SetOutlineColor(const Color& color) {
    if (color == _color) return;
    _color = color;
    ++_version;
}

void Outline::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().outlines, this);
}
void Outline::OnDisable() {
    if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->outlines, this);
}

}  // namespace engine
