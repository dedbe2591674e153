/*
 * Hands out the two cameras it was constructed with, through the ICameraService interface. It
 * holds them as engine references and does not create or destroy them.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/Game/CameraLogic/ICameraService.h"

namespace Game::CameraLogic {

class CameraService : public ICameraService {
public:
    CameraService(engine::Camera* main, engine::Camera* ui) : _main(main), _ui(ui) {}

    engine::Camera* Main() const override { return _main.Get(); }
    engine::Camera* UI() const override { return _ui.Get(); }

private:
    engine::Ref<engine::Camera> _main;
    engine::Ref<engine::Camera> _ui;
};

}  // namespace Game::CameraLogic
