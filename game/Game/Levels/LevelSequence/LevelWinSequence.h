#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::CameraLogic {
class ICameraService;
}
namespace Game::Characters {
class HeroRoot;
class LevelHeroes;
}  // namespace Game::Characters

namespace Game::Levels::LevelSequence {

// The level's closing shot: at the victory the camera stops following, glides and zooms
// to the level's final viewpoint, and every hero of the level dances, turning to face it.
// The camera stays there and the heroes dance on, facing it, standing or walking, until
// the scene is replaced.
class LevelWinSequence : public engine::Component, public Infrastructure::LateInjection::ILateInjectable {
public:
    float cameraDuration = 0.75f;                      // seconds of the glide, the zoom and the heroes' turn
    float cameraFinalScale = 40;                       // field of view to reach, degrees
    engine::Ref<engine::Transform> cameraFinalTarget;  // the viewpoint, also what the heroes face

    void Construct(CameraLogic::ICameraService& cameraService, engine::di::SignalBus& signalBus,
                   Characters::LevelHeroes& heroes) {
        _cameraService = &cameraService;
        _signalBus = &signalBus;
        _heroes = &heroes;
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

    void Start() override;
    void OnDestroy() override;

private:
    void VictoryLevelSignalListener();
    void CameraSequence();
    void HeroesSequence();
    void TurnToViewpoint(Characters::HeroRoot& hero, const engine::Vector3& viewpoint);

    CameraLogic::ICameraService* _cameraService = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    Characters::LevelHeroes* _heroes = nullptr;
    bool _subscribed = false;
};

}  // namespace Game::Levels::LevelSequence
