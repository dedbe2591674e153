// Asset and container registrations of the level effects.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Environment/FX/WaterGeyserFX.h"
#include "game/Game/Environment/FX/WinFX.h"

namespace Game::Environment::FX {
DI_REGISTER(WinFX, Infrastructure::LateInjection::ILateInjectable);
}

namespace {

using namespace Game::Environment::FX;
using engine::Propose;

const engine::ComponentRegistration<WinFX> kWinFX("WinFX", [](auto& type) {
    type.Reference("particles", &WinFX::particles, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<WaterGeyserFX> kWaterGeyserFX("WaterGeyserFX", [](auto& type) {
    // The prefab alone watches nothing; the level names the object.
    type.Reference("root", &WaterGeyserFX::root, Propose::None).Optional();
    type.Reference("waterFX", &WaterGeyserFX::waterFX, Propose::SelfOrDescendants);
});

}  // namespace
