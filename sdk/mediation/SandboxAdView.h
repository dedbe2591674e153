#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sdk::mediation {

// The full-screen sandbox ad: "Advertisement" with the ad unit, a countdown, a close
// button and a click area, on an overlay canvas of the persistent scene above every other
// canvas. Its opaque backdrop takes every touch, so nothing below reacts while it shows.
class SandboxAdView : public engine::Component {
public:
    // Sorted above every canvas the game makes.
    static constexpr int kSortingOrder = 32000;

    // Builds the overlay on a new persistent object.
    static SandboxAdView& Create(const std::string& title, const std::string& adUnitId);

    // Shows the time left and whether the close button works yet.
    void Refresh(int secondsLeft, bool canClose);

    engine::Ref<engine::ui::Text> countdown;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> clickArea;

private:
    int _shownSeconds = -1;
    int _shownClosable = -1;
};

}  // namespace sdk::mediation
