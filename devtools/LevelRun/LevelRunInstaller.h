#pragma once
#include <string>

#include "engine/di/Installer.h"

namespace Infrastructure::Development {

// The application context of a development run in one level: the level and its loader, saves that are
// read but never written, an analytics service with no networks (events reach the log
// only), the step that places the level in the profile's level index and, when watching,
// the level watcher.
class LevelRunInstaller : public engine::di::Installer {
public:
    LevelRunInstaller(std::string level, bool watch) : _level(std::move(level)), _watch(watch) {}
    void InstallBindings(engine::di::DiContainer& container) override;

private:
    std::string _level;
    bool _watch;
};

}  // namespace Infrastructure::Development
