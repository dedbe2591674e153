#pragma once
#include <memory>

#include "devtools/LevelRun/DevelopmentLevel.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace Infrastructure::Development {

// The start step of a development run: finds the named level in the level order and, when
// it is there, moves the profile's in-memory level index to it (the saves are read-only,
// so the player's stored index stays as it was).
class LevelRunStart : public engine::di::IInitializable {
public:
    DI_INJECT(LevelRunStart(DevelopmentLevel& level,
                            std::shared_ptr<Game::Levels::LevelsOrderConfig> levelsOrder,
                            com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer))
        : _level(level), _levelsOrder(std::move(levelsOrder)), _dataContainer(dataContainer) {}

    void Initialize() override;

private:
    DevelopmentLevel& _level;
    std::shared_ptr<Game::Levels::LevelsOrderConfig> _levelsOrder;
    com::velmoor::savesystem::Runtime::Base::DataContainer& _dataContainer;
};
DI_REGISTER(LevelRunStart, engine::di::IInitializable);

}  // namespace Infrastructure::Development
