#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/di/Hooks.h"
#include "game/GameInput/IInputController.h"

namespace GameInput {

class ISwipeController : public virtual IInputController, public engine::di::IInitializable {
public:
    // The swipe's end minus its start, in screen pixels.
    engine::Event<engine::OwnedBy<ISwipeController>, engine::Vector2> OnSwipe;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace GameInput
