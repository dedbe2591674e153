// Asset and container registrations of the level's closing sequence.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Levels/LevelSequence/LevelWinSequence.h"

namespace Game::Levels::LevelSequence {
DI_REGISTER(LevelWinSequence, Infrastructure::LateInjection::ILateInjectable);
}

namespace {

using engine::Propose;
using Game::Levels::LevelSequence::LevelWinSequence;

// A missing viewpoint leaves the level loadable: the validator reports it, the win logs it.
const engine::ComponentRegistration<LevelWinSequence> kLevelWinSequence("LevelWinSequence", [](auto& type) {
    type.Field("cameraDuration", &LevelWinSequence::cameraDuration);
    type.Field("cameraFinalScale", &LevelWinSequence::cameraFinalScale);
    type.Reference("cameraFinalTarget", &LevelWinSequence::cameraFinalTarget, Propose::None).Optional();
    type.Check([](const LevelWinSequence& sequence) -> std::string {
        return sequence.cameraFinalTarget ? ""
                                          : "win sequence without its 'cameraFinalTarget' transform: the "
                                            "camera keeps following the hero at the victory";
    });
});

}  // namespace
