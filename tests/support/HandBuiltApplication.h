#pragma once
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"

namespace testsupport {

// Tests that compose the application context from their own installers must not get the
// game's project installers on top (they would bind the same services twice).
inline void IgnoreProjectInstallers() {
    auto& project = const_cast<engine::ProjectSettings&>(engine::AssetDatabase::Current().project());
    project.applicationInstallers.clear();
}

}  // namespace testsupport
