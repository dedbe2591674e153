#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Game/CameraLogic/ICameraService.h"

namespace Lanternfall::Project::Game::UI {

// The screen arrow towards the shipment area while the selected hero carries a necessary
// object. On screen it sits over the area; off screen it waits at the screen's edge,
// turned the way the area lies from the hero on the ground.
class UIFollowArrow : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> arrowPanel;  // placed and turned
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Image> arrowImage;  // enabled while following
    float borderSize = 100;                     // pixels; a target this close to an edge is off screen

    engine::Ref<engine::Transform> FollowTarget;  // pointed at
    engine::Ref<engine::Transform> Follower;      // the heading is measured from it

    void Construct(::Game::CameraLogic::ICameraService& cameraService);

    void StartFollowing();
    void StopFollowing();
    bool IsFollowing() const { return static_cast<bool>(_follow); }

    // Where the arrow goes for a target at a screen point (x, y in pixels, z its depth in
    // front of the camera) on a screen of the given size. A target behind the camera
    // (depth <= 0) projects mirrored through the screen's centre; it is turned back and
    // counts as off screen, so the arrow still sits on the side the target lies.
    struct Placement {
        engine::Vector2 position;
        bool offScreen = false;
    };
    static Placement Place(const engine::Vector3& screenPoint, engine::Vector2 screenSize, float border);
    // Degrees in [0, 360): the ground-plane heading from one point to another, 0 along +X,
    // 90 along +Z.
    static float Heading(const engine::Vector3& from, const engine::Vector3& to);

private:
    engine::Routine Follow();
    void Draw(const engine::Transform& target);

    ::Game::CameraLogic::ICameraService* _cameraService = nullptr;
    engine::Coroutine _follow;  // set from the start of a follow until the next stop
};

}  // namespace Lanternfall::Project::Game::UI
