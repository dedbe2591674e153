#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Cheats {

// The cheat menu's hidden hot spot: counts as a tap only in a development build. A
// release build leaves the check out altogether, so no flag set at run time opens it.
class CheatActivator : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    engine::Event<engine::OwnedBy<CheatActivator>> OnClick;

    void OnPointerClick(engine::ui::PointerEventData& e) override;

    static bool CheatsAllowed();
};

}  // namespace Cheats
