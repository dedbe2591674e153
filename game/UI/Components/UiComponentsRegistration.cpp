// The asset registrations of the small animated widgets of the windows and of the heroes'
// overhead display.

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/UI/Components/BounceButton.h"
#include "game/UI/Components/ClickAnimationComponent.h"
#include "game/UI/Components/CurrencyWidget.h"
#include "game/UI/Components/NoThanksButton.h"
#include "game/UI/Components/ProgressBar.h"
#include "game/UI/Components/RadialProgress.h"
#include "game/UI/Components/RewardWidget.h"

namespace UI::Components {

namespace {
using engine::Propose;

// These registrations are namespace-scope constants, so each lambda is handed over during static
// initialisation, before main, and nothing in the code has to call it. The quoted names are
// separate from the C++ names: renaming a member leaves its string as it was.
const engine::ComponentRegistration<BounceButton> kBounce("BounceButton", [](auto& type) {
    type.Reference("rect", &BounceButton::rect, Propose::SameObject);
    type.Field("maxSize", &BounceButton::maxSize);
    type.Field("minSize", &BounceButton::minSize);
    type.Field("targetSize", &BounceButton::targetSize);
    type.Field("time", &BounceButton::time);
    // Zero passes. A negative time yields the message, and so does NaN, because it fails the
    // comparison too.
    type.Check([](const BounceButton& b) { return b.time >= 0 ? "" : "time must not be negative"; });
});
const engine::ComponentRegistration<ClickAnimationComponent> kClick(
    "ClickAnimationComponent", [](auto& type) {
        // The only reference of this widget, and marked Optional, unlike rect of BounceButton
        // above.
        type.Reference("rect", &ClickAnimationComponent::rect, Propose::SameObject).Optional();
    });
const engine::ComponentRegistration<CurrencyWidget> kCurrency("CurrencyWidget", [](auto& type) {
    type.Field("resourceType", &CurrencyWidget::resourceType);
    type.Reference("label", &CurrencyWidget::label, Propose::SelfOrDescendants);
    // Nothing is proposed for targetPoint, so it has to be assigned by hand; label, in contrast,
    // is looked for on the object and below it.
    type.Reference("targetPoint", &CurrencyWidget::targetPoint, Propose::None).Optional();
});
const engine::ComponentRegistration<NoThanksButton> kNoThanks("NoThanksButton", [](auto& type) {
    type.Reference("label", &NoThanksButton::label, Propose::SameObject);
});
const engine::ComponentRegistration<RewardWidget> kReward("RewardWidget", [](auto& type) {
    // icon and label have no proposal and are not Optional, while startedPoint is.
    type.Reference("icon", &RewardWidget::icon, Propose::None);
    type.Reference("label", &RewardWidget::label, Propose::None);
    type.Reference("startedPoint", &RewardWidget::startedPoint, Propose::None).Optional();
});
const engine::ComponentRegistration<ProgressBar> kBar("ProgressBar", [](auto& type) {
    type.Reference("fill", &ProgressBar::fill, Propose::SelfOrDescendants);
});
const engine::ComponentRegistration<RadialProgress> kRadial("RadialProgress", [](auto& type) {
    // Both parts are proposed as None, unlike the fill of ProgressBar, which is searched for from
    // the object down.
    type.Reference("mainPart", &RadialProgress::mainPart, Propose::None);
    type.Reference("fill", &RadialProgress::fill, Propose::None);
});
}  // namespace

}  // namespace UI::Components
