#pragma once
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace Infrastructure::Installers {

// Makes the screen arrow of the game scene from a copy of its template, as soon as the
// scene's container is built. Field arrowPrefab: the template's path under resources/.
class FollowPointerInstaller : public engine::di::Installer {
public:
    FollowPointerInstaller() = default;
    explicit FollowPointerInstaller(const engine::Json& fields);
    void InstallBindings(engine::di::DiContainer& container) override;

    std::string arrowPrefab = "prefabs/ui/FollowArrowCanvas";
};

}  // namespace Infrastructure::Installers
