#pragma once
#include "engine/core/Event.h"

namespace UI::Components {

// A source of a level's progress, 0 to 1.
class ILevelProgressMediator {
public:
    virtual ~ILevelProgressMediator() = default;
    engine::Event<engine::OwnedBy<ILevelProgressMediator>, float> OnUpdateProgress;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace UI::Components
