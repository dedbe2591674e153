#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/PointerAnimation.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/PointingTarget.h"

namespace Game::InteractiveObjects::View::PointerLogic {

// The bouncing marker over an object that the selected hero can take: shown while that
// hero stands close, nobody holds the object, it is not delivered and no throw just
// happened nearby. It leaves its object's hierarchy on its first frame, so it neither
// turns nor tilts with the object, and follows the object's position every frame.
class Pointer : public engine::Component {
public:
    engine::Ref<engine::GameObject> pointerView;  // shown and animated
    engine::Ref<PointingTarget> target;
    engine::Vector3 targetOffset{0, 1, 0};  // from the target's position, world units

    bool IsShown() const { return pointerView && pointerView->activeSelf(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Show();
    void Hide();
    void Follow();

    std::unique_ptr<PointerAnimation> _animation;
    engine::Ref<PointingTarget> _subscribed;
};

}  // namespace Game::InteractiveObjects::View::PointerLogic
