#pragma once
#include "engine/core/Application.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"

namespace Infrastructure::Services {

// Frame settings for the whole run: no vertical sync, 60 frames per second.
class PerformanceService : public engine::di::IInitializable {
public:
    static constexpr int kTargetFrameRate = 60;

    void Initialize() override {
        engine::Application::SetVSync(false);
        engine::Application::SetTargetFrameRate(kTargetFrameRate);
    }
};
DI_REGISTER(PerformanceService, engine::di::IInitializable);

}  // namespace Infrastructure::Services
