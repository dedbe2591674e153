// Asset registrations of the camera components and configuration.
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/CameraLogic/CameraConfig.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/CameraLogic/CameraScale.h"

namespace {

using namespace Game::CameraLogic;
using engine::Propose;

// The quoted names are separate from the C++ identifiers: renaming a member leaves its key
// unchanged, while editing the string changes the name under which the value is registered.
const engine::ComponentRegistration<CameraFollow> kFollow("CameraFollow", [](auto& type) {
    type.Field("offset", &CameraFollow::offset);
    type.Field("lerpValue", &CameraFollow::lerpValue);
    type.Field("sideLerpValue", &CameraFollow::sideLerpValue);
    type.Field("sideOffsetBorder", &CameraFollow::sideOffsetBorder);
});
// CameraScale::Scale dereferences this reference without a null check, so it must be filled before
// anything tweens the view.
const engine::ComponentRegistration<CameraScale> kScale("CameraScale", [](auto& type) {
    type.Reference("camera", &CameraScale::camera, Propose::SameObject);
});
// Uses ConfigRegistration, not ComponentRegistration, and holds plain values with no object
// references.
const engine::ConfigRegistration<CameraConfig> kConfig("CameraConfig", [](auto& type) {
    type.Field("defaultScale", &CameraConfig::defaultScale);
    type.Field("groupObjectScale", &CameraConfig::groupObjectScale);
    type.Field("characterSwitchDuration", &CameraConfig::characterSwitchDuration);
    type.Field("switchScale", &CameraConfig::switchScale);
});

}  // namespace
