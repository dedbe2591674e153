#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace UI::Components {

// A quiet text button that turns up late: it ignores clicks until its label has faded in.
class NoThanksButton : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    static constexpr float kFadeDuration = 0.3f;  // seconds

    engine::Ref<engine::ui::Text> label;
    engine::Event<engine::OwnedBy<NoThanksButton>> OnClick;

    bool IsShowed() const { return _isShowed; }

    // Fades the label in after delay seconds; clickable once the fade has ended.
    void Show(float delay);
    void Hide();
    void SetText(const std::string& text);

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnDestroy() override;

private:
    bool _isShowed = false;
    engine::Tween _labelTween;
};

}  // namespace UI::Components
