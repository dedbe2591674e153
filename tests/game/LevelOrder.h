#pragma once
// The level order asset read straight from the assets folder, for test tables built before
// any engine runs (one row per level).
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/SourceTree.h"

namespace leveltest {

inline std::vector<std::string> LevelOrder() {
    std::ifstream in(std::string(engine::SourceAssetsDir()) + "/configs/LevelsOrderConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json config = nlohmann::json::parse(text.str(), nullptr, false, /*ignore_comments=*/true);
    std::vector<std::string> levels;
    if (config.is_discarded()) return levels;
    for (const auto& name : config.value("/fields/levelsOrder"_json_pointer, nlohmann::json::array()))
        if (name.is_string()) levels.push_back(name.get<std::string>());
    return levels;
}

}  // namespace leveltest
