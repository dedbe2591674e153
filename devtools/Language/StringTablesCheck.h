#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"

namespace Tools::Language {

// The check that no text ships untranslated: a language's table must read, and must have
// every text a player can read (ShownTexts) at least as a format that covers it. The asset
// validator runs it on every file under assets/strings/.
class StringTablesCheck {
public:
    // The problems of one language's table; a table that is missing is one of them.
    static std::vector<engine::AssetProblem> Problems(const std::filesystem::path& assets,
                                                      std::string_view language);
};

}  // namespace Tools::Language
