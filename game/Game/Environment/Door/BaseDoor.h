#pragma once
#include "engine/core/Component.h"

namespace Game::Environment::Door {

// Something a floor button opens while the right number of things stand on it.
class BaseDoor : public engine::Component {
public:
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace Game::Environment::Door
