#pragma once
#include "engine/di/Installer.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics {

// The six ad events, each joined to its own payload, and their sender.
class AdsAnalyticsInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
