#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/GameInput/DragHandler.h"
#include "game/GameInput/ISwipeController.h"

namespace GameInput {

// A quick drag counts as a swipe: one that lasts less than swipeThreshold.
class SwipeController : public engine::Component,
                        public ISwipeController,
                        public engine::di::ILateDisposable {
public:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<DragHandler> dragHandler;
    // Compared with DragTime(), which grows only on drag events, so time spent holding the finger
    // still does not count.
    float swipeThreshold = 0.1f;  // seconds

    engine::ui::Canvas* Canvas() const override { return canvas.Get(); }
    bool IsActive() const override;
    // Also forgets a swipe in progress.
    void Enable(bool state) override;

    void Initialize() override;
    void LateDispose() override;

private:
    void OnBegin(engine::Vector2 start);
    void OnEnd(engine::Vector2 start, engine::Vector2 end);

    // Set when a drag begins and cleared by a reported swipe or by Enable; without it OnEnd
    // reports nothing.
    bool _newSwipeStarted = false;
};
DI_REGISTER(SwipeController, ISwipeController, IInputController, engine::di::IInitializable,
            engine::di::ILateDisposable);

}  // namespace GameInput
