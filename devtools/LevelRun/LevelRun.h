#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine::di {
class ApplicationContext;
}

namespace Infrastructure::Development {

// A development run that starts in one level (--level NAME, and --watch to reload it when
// its files change): the check of the name and the application context it needs. The
// run skips the loading screen, reads the saves without ever writing them and sends no
// analytics anywhere but the log.
class LevelRun {
public:
    static constexpr const char* kLevelsFolder = "resources/levels";
    static constexpr const char* kFirstScene = "Game";

    // The levels a run can start in: the files directly in <assets>/resources/levels/,
    // without ".json", sorted.
    static std::vector<std::string> Levels(const std::filesystem::path& assetsFolder);
    // Empty when name is one of levels; otherwise what is wrong, with the list of levels.
    static std::string CheckName(const std::string& name, const std::vector<std::string>& levels);
    // Adds the run's installer to the application context before it is built.
    static void Configure(engine::di::ApplicationContext& app, const std::string& name, bool watch);
};

}  // namespace Infrastructure::Development
