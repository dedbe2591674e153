// Asset and container registrations of the power-ups and their configurations.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/Game/PowerUp/Money/MoneyPowerUpObject.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUp.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUpObject.h"
#include "game/Game/PowerUp/Times/TimePowerUpObject.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Reward/IGameRewardService.h"

namespace Game::PowerUp {
namespace Speed {
// The pick-up's header only forward declares LevelHeroes and the sound service; their full
// definitions are included here, beside the registration that deals with Construct's parameters.
DI_REGISTER(SpeedPowerUpObject, Infrastructure::LateInjection::ILateInjectable);
}
namespace Times {
// Registered under the late injection interface, like the other kinds, because the object comes
// from a scene or prefab and gets its services through Construct.
DI_REGISTER(TimePowerUpObject, Infrastructure::LateInjection::ILateInjectable);
}
namespace Money {
DI_REGISTER(MoneyPowerUpObject, Infrastructure::LateInjection::ILateInjectable);
}
}  // namespace Game::PowerUp

namespace {

using namespace Game::PowerUp;
using engine::Propose;

// Objects at namespace scope in one file are initialised in the order they are written, so the
// base is described before the kinds that inherit from it.
const engine::ComponentRegistration<BasePowerUpObject> kBase("BasePowerUpObject", [](auto& type) {
    type.Reference("trigger", &BasePowerUpObject::trigger, Propose::None);
});
// Inherits brings in the trigger reference. The kinds list no fields of their own, since their
// services and configuration come through Construct.
const engine::ComponentRegistration<Speed::SpeedPowerUpObject> kSpeed("SpeedPowerUpObject", [](auto& type) {
    type.template Inherits<BasePowerUpObject>();
});
const engine::ComponentRegistration<Times::TimePowerUpObject> kTime("TimePowerUpObject", [](auto& type) {
    type.template Inherits<BasePowerUpObject>();
});
const engine::ComponentRegistration<Money::MoneyPowerUpObject> kMoney("MoneyPowerUpObject", [](auto& type) {
    type.template Inherits<BasePowerUpObject>();
});
// Only the time and the amount are described. Whether the boost is applying and what it added are
// running state, kept private to the component.
const engine::ComponentRegistration<Speed::SpeedPowerUp> kBoost("SpeedPowerUp", [](auto& type) {
    type.Field("Time", &Speed::SpeedPowerUp::Time);
    type.Field("Modifier", &Speed::SpeedPowerUp::Modifier);
});

// The quoted names identify the fields in data and are separate from the member names, so renaming
// a member must leave its string alone or existing data no longer matches.
const engine::ConfigRegistration<Speed::SpeedPowerUpConfig> kSpeedConfig(
    "SpeedPowerUpConfig", [](auto& type) {
        type.Field("speedModifier", &Speed::SpeedPowerUpConfig::speedModifier);
        type.Field("modifierDuration", &Speed::SpeedPowerUpConfig::modifierDuration);
    });
const engine::ConfigRegistration<Times::TimePowerUpConfig> kTimeConfig("TimePowerUpConfig", [](auto& type) {
    type.Field("extraTime", &Times::TimePowerUpConfig::extraTime);
});
const engine::ConfigRegistration<Money::MoneyPowerUpConfig> kMoneyConfig(
    "MoneyPowerUpConfig",
    [](auto& type) { type.Field("extraMoney", &Money::MoneyPowerUpConfig::extraMoney); });

}  // namespace
