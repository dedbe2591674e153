#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/di/SignalBus.h"

namespace GameInput {

// Desktop play: a key does what the drop button does, firing its signal.
class KeyboardDropButton : public engine::Component {
public:
    const char* TypeName() const override { return "KeyboardDropButton"; }

    std::string key = "space";

    void Construct(engine::di::SignalBus& signalBus) { _signalBus = &signalBus; }

    void Update() override;

private:
    engine::di::SignalBus* _signalBus = nullptr;
};

}  // namespace GameInput
