/*
 * Lists the light in the render world while enabled; disabling copes with a world already gone.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void DirectionalLight::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().lights, this);
}
void DirectionalLight::OnDisable() {
    if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->lights, this);
}

}  // namespace engine
