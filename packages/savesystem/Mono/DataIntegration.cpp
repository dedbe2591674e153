#include "packages/savesystem/Mono/DataIntegration.h"

#include "engine/core/GameObject.h"

namespace com::velmoor::savesystem::Mono {

void DataIntegration::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void DataIntegration::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && _dataContainer) _dataContainer->Save();
}

// The engine's quit path destroys persistent objects last, so this is the final save.
void DataIntegration::OnDestroy() {
    if (_dataContainer) _dataContainer->Save();
}

}  // namespace com::velmoor::savesystem::Mono
