/*
 * Lets code reach the main and UI cameras without depending on what supplies them.
 */
#pragma once
#include "engine/render/Camera.h"

namespace Game::CameraLogic {

class ICameraService {
public:
    virtual ~ICameraService() = default;
    virtual engine::Camera* Main() const = 0;
    virtual engine::Camera* UI() const = 0;
};

}  // namespace Game::CameraLogic
