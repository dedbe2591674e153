#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "game/Game/Levels/Stars/LevelStarsConfig.h"

namespace Game::Levels::Stars {

class ILevelStarsService {
public:
    virtual ~ILevelStarsService() = default;
    virtual int Stars() const = 0;
    virtual void SetConfig(std::shared_ptr<LevelStarsConfig> config) = 0;
    virtual const std::shared_ptr<LevelStarsConfig>& GetConfig() const = 0;

    // The new star count, whenever it changes.
    engine::Event<engine::OwnedBy<ILevelStarsService>, int> OnStarsCountChange;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace Game::Levels::Stars
