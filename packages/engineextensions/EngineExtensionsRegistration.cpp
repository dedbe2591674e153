// Asset registrations of the screen-adaptation components.
#include "engine/assets/ComponentRegistry.h"
#include "packages/engineextensions/CanvasAspectSetter.h"
#include "packages/engineextensions/VertMinusCameraFOV.h"

namespace {

using namespace com::velmoor::engineextensions;

// Binds each name to a public member by pointer. The private members are left out because Start()
// computes them.
const engine::ComponentRegistration<VertMinusCameraFOV> kVertMinus("VertMinusCameraFOV", [](auto& type) {
    type.Field("designTimeVerticalFieldOfView", &VertMinusCameraFOV::designTimeVerticalFieldOfView);
    type.Field("designTimeWidth", &VertMinusCameraFOV::designTimeWidth);
    type.Field("designTimeHeight", &VertMinusCameraFOV::designTimeHeight);
});
// Registered without a field list, so _targetAspect is not exposed here and starts from its
// initializer, 0.5625.
const engine::ComponentRegistration<CanvasAspectSetter> kAspect("CanvasAspectSetter");

}  // namespace
