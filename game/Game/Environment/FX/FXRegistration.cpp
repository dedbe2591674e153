// Asset and container registrations of the level effects.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Environment/FX/Lantern.h"
#include "game/Game/Environment/FX/WaterGeyserFX.h"
#include "game/Game/Environment/FX/WinFX.h"

namespace Game::Environment::FX {
DI_REGISTER(WinFX, Infrastructure::LateInjection::ILateInjectable);
DI_REGISTER(Lantern, Infrastructure::LateInjection::ILateInjectable);
}  // namespace Game::Environment::FX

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

const engine::ComponentRegistration<Lantern> kLantern("Lantern", [](auto& type) {
    type.Field("radius", &Lantern::radius);
    type.Reference("glow", &Lantern::glow, Propose::SelfOrDescendants);
    type.Field("litEmission", &Lantern::litEmission);
    // A radius past the range would light it from anywhere on the level, or never.
    type.Check([](const Lantern& lantern) -> std::string {
        if (lantern.radius >= Lantern::kMinRadius && lantern.radius <= Lantern::kMaxRadius) return "";
        return "radius must lie within 0.5..10 metres";
    });
});

}  // namespace
