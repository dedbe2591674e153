#pragma once
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace Game::SceneTransition {

// Binds the transition panel, made from its template when first requested. Field
// transitionPanel: the template's path under resources/.
class SceneTransitionInstaller : public engine::di::Installer {
public:
    explicit SceneTransitionInstaller(const engine::Json& fields);
    void InstallBindings(engine::di::DiContainer& container) override;

    std::string transitionPanel = "prefabs/ui/TransitionPanel";
};

}  // namespace Game::SceneTransition
