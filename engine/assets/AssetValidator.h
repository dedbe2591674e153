#pragma once
#include <functional>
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

// The same checks for one resource ("levels/Level_1") and what it uses, parsing what is not
// cached yet; a resource that does not exist is a problem too.
ValidationReport ValidateResource(AssetDatabase& db, const std::string& path);

// Lets another module's JSON files join the validation: every file under
// assets/<folder>/ is handed to load (its path without ".json"), which throws AssetError
// for a bad file. Register at start-up, next to the loader.
void RegisterFolderValidator(std::string folder, std::function<void(const std::string& path)> load);

}  // namespace engine
