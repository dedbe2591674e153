#pragma once
#include "engine/core/Event.h"

namespace Game::Services {

// Freezes and resumes the game clock.
class IPauseService {
public:
    virtual ~IPauseService() = default;
    virtual bool IsPause() const = 0;
    virtual void Pause() = 0;
    virtual void Run() = 0;

    // The new pause state; handlers see IsPause already updated.
    engine::Event<engine::OwnedBy<IPauseService>, bool> OnChange;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace Game::Services
