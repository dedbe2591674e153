#pragma once
#include "engine/core/Component.h"
#include "engine/di/Register.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace com::velmoor::savesystem::Mono {

// Writes the saved records when the player leaves the game: on every loss of focus (a
// phone may kill a backgrounded game without warning) and when the application ends. Its
// object survives scene loads, so one instance serves the whole run.
class DataIntegration : public engine::Component {
public:
    void Construct(Runtime::Base::DataContainer& dataContainer) { _dataContainer = &dataContainer; }

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    // Owned by the application context, which outlives every persistent object.
    Runtime::Base::DataContainer* _dataContainer = nullptr;
};
DI_REGISTER(DataIntegration);

}  // namespace com::velmoor::savesystem::Mono
