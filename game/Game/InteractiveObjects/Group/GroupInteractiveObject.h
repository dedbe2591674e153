#pragma once
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Align/HeroGlides.h"
#include "game/Game/InteractiveObjects/BaseInteractiveObject.h"
#include "game/Game/InteractiveObjects/Group/GroupObjectHeroes.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace engine::di {
class SignalBus;
}
namespace Game::CameraLogic {
class ICameraService;
class CameraConfig;
}  // namespace Game::CameraLogic

namespace Game::InteractiveObjects::Group {

// An object that moves only while exactly the required number of heroes hold it. Each
// holder glides to its hold's placement point and is joined; only the selected holder
// walks and drags the others; the camera widens while the group moves.
class GroupInteractiveObject : public BaseInteractiveObject,
                               public Infrastructure::LateInjection::ILateInjectable {
public:
    engine::Ref<GroupObjectHeroes> heroes;

    void Construct(CameraLogic::ICameraService& cameraService, CameraLogic::CameraConfig& cameraConfig,
                   engine::di::SignalBus& signalBus) {
        _cameraService = &cameraService;
        _cameraConfig = &cameraConfig;
        _signalBus = &signalBus;
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

    void Start() override;
    void OnDestroy() override;

protected:
    void OnHoldComplete(Hold::BaseHold* hold, Characters::HeroRoot* hero) override;
    void OnHoldEnd(Hold::BaseHold* hold, Characters::HeroRoot* hero) override;

private:
    void AlignStarted(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void AlignCompleted(Characters::HeroRoot* hero);
    void SelectionChanged(Characters::HeroRoot* hero, bool selected);
    void EnableMovement(Characters::HeroRoot* hero, bool state);
    void ScaleCamera(float scale);
    void SetKinematic(bool state);

    CameraLogic::ICameraService* _cameraService = nullptr;
    CameraLogic::CameraConfig* _cameraConfig = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    Align::HeroGlides _glides;
    bool _subscribed = false;
};

}  // namespace Game::InteractiveObjects::Group
