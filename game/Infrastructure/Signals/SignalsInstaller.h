#pragma once
#include "engine/di/Installer.h"

namespace Infrastructure::Signals {

// The signal bus of the game scene and its eight signals.
class SignalsInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;
};

}  // namespace Infrastructure::Signals
