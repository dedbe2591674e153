#pragma once
#include "engine/core/Event.h"

namespace UI::Components {

// A source of a level's progress, 0 to 1.
class ILevelProgressMediator {
public:
    virtual ~ILevelProgressMediator() = default;
    engine::Event<float> OnUpdateProgress;
};

}  // namespace UI::Components
