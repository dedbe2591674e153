#include "game/Lanternfall/Project/Game/UI/UIFollowArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace Lanternfall::Project::Game::UI {

using engine::Vector2;
using engine::Vector3;

void UIFollowArrow::Construct(::Game::CameraLogic::ICameraService& cameraService) {
    _cameraService = &cameraService;
    if (canvas) {
        canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        canvas->SetWorldCamera(cameraService.UI());
    }
}

void UIFollowArrow::StartFollowing() {
    if (!_follow) _follow = StartCoroutine(Follow());
    if (arrowImage) arrowImage->SetEnabled(true);
}

void UIFollowArrow::StopFollowing() {
    if (_follow) {
        StopCoroutine(_follow);
        _follow = engine::Coroutine();
    }
    if (arrowImage) arrowImage->SetEnabled(false);
}

engine::Routine UIFollowArrow::Follow() {
    while (const engine::Transform* target = FollowTarget.Get()) {
        Draw(*target);
        co_await engine::NextFrame();
    }
}

void UIFollowArrow::Draw(const engine::Transform& target) {
    engine::Camera* main = _cameraService ? _cameraService->Main() : nullptr;
    engine::ui::RectTransform* panel = arrowPanel.Get();
    if (!main || !panel) return;
    const Vector3 screenPoint = main->WorldToScreenPoint(target.position());
    const Vector2 screenSize{static_cast<float>(engine::Screen::width()),
                             static_cast<float>(engine::Screen::height())};
    const Placement placement = Place(screenPoint, screenSize, borderSize);
    float angle = 0;
    if (placement.offScreen) {
        const engine::Transform* follower = Follower.Get();
        angle = follower ? Heading(follower->position(), target.position()) : 0.0f;
    }
    // The canvas renders through the UI camera over the whole screen, so a screen point is
    // also the point on the canvas; the panel stays in the canvas plane.
    panel->SetScreenPosition(placement.position);
    panel->transform().SetLocalEulerAngles({0, 0, angle});
}

UIFollowArrow::Placement UIFollowArrow::Place(const Vector3& screenPoint, Vector2 screenSize, float border) {
    const Vector2 lo{border, border};
    const Vector2 hi = glm::max(screenSize - Vector2(border), lo);
    Vector2 p{screenPoint.x, screenPoint.y};
    if (screenPoint.z <= 0) {
        // Behind the camera: mirror back through the centre and push out to the border,
        // since a target behind the viewer is never inside the picture.
        const Vector2 centre = screenSize * 0.5f;
        Vector2 way = centre - p;
        if (glm::length(way) < 1e-3f) way = {0, -1};  // straight behind: below the screen
        const float reach = std::max(std::abs(way.x) / std::max(centre.x - lo.x, 1e-3f),
                                     std::abs(way.y) / std::max(centre.y - lo.y, 1e-3f));
        return {centre + way / reach, true};
    }
    const bool offScreen = p.y >= hi.y || p.y <= lo.y || p.x <= lo.x || p.x >= hi.x;
    if (offScreen) p = glm::clamp(p, lo, hi);
    return {p, offScreen};
}

float UIFollowArrow::Heading(const Vector3& from, const Vector3& to) {
    const Vector3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length < 1e-6f) return 0;
    float angle = glm::degrees(std::atan2(d.z / length, d.x / length));
    if (angle < 0) angle += 360;
    return angle;
}

}  // namespace Lanternfall::Project::Game::UI
