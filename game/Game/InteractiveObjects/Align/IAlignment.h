#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace Game::Characters {
class HeroRoot;
}
namespace Game::InteractiveObjects::Hold {
class BaseHold;
}

namespace Game::InteractiveObjects::Align {

// Brings an object into place for the hero that just completed a hold. The callbacks come
// on later tween updates, never inside Align. The returned sequence lets the object stop
// a glide that a release makes pointless; the alignment keeps no state of its own.
class IAlignment {
public:
    virtual ~IAlignment() = default;
    virtual engine::Sequence Align(Hold::BaseHold* baseHold, Characters::HeroRoot* root,
                                   std::function<void()> onStart, std::function<void()> onComplete) = 0;
};

}  // namespace Game::InteractiveObjects::Align
