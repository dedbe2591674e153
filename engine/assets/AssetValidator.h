#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"

namespace engine {

class AssetDatabase;

struct ValidationReport {
    size_t files = 0;
    std::vector<AssetProblem> problems;
};

// Loads every asset of the database's folder (project settings, configuration assets,
// resources, scenes) and copies every template and scene into a scratch scene without
// waking it, collecting every problem instead of stopping at the first.
ValidationReport ValidateAssets(AssetDatabase& db);

}  // namespace engine
