/*
 * Checks one language's string table against the texts the game shows, and hooks that check into
 * the asset validator. Problems returns what it finds as a list, whether the table fails to load
 * or lacks entries; the registered function turns a list that is not empty into an AssetError.
 */
#include "devtools/Language/StringTablesCheck.h"

#include "devtools/Language/ShownTexts.h"
#include "engine/assets/AssetValidator.h"
#include "engine/core/Engine.h"
#include "game/Infrastructure/Localization/Languages.h"
#include "game/Infrastructure/Localization/StringTable.h"

namespace Tools::Language {

using namespace Infrastructure::Localization;

std::vector<engine::AssetProblem> StringTablesCheck::Problems(const std::filesystem::path& assets,
                                                              std::string_view language) {
    const std::string file = "strings/" + std::string(language) + ".json";
    // Turned away before any loading, so the comparison below runs only for shipped languages
    // other than English.
    if (language == Languages::kEnglish || !Languages::IsShipped(language))
        return {{file, "",
                 "not a language the game ships a table for (Languages.cpp lists them; English needs none)"}};
    try {
        const StringTable table = StringTable::Load(assets, language);
        std::vector<engine::AssetProblem> problems;
        for (const ShownText& missing : ShownTexts::MissingFrom(table, ShownTexts::Collect(assets)))
            problems.push_back({file, "/texts",
                                "no " + std::string(Languages::OwnName(language)) + " text for \"" +
                                    missing.text + "\" (" + missing.where + ")"});
        return problems;
    } catch (const engine::AssetError& e) {
        // A table that does not load yields its own problems in place of missing texts.
        return e.problems();
    }
}

namespace {

// The initializer runs the registration during static initialization, before anything calls into
// this code; the value itself carries no information.
const bool kValidated = [] {
    engine::RegisterFolderValidator("strings", [](const std::string& path) {
        const engine::Engine* engine = engine::Engine::Current();
        // Without a running engine the assets folder is taken relative to the working directory.
        const std::filesystem::path assets =
            engine ? engine->settings().assetsPath : std::filesystem::path("assets");
        std::vector<engine::AssetProblem> problems = StringTablesCheck::Problems(assets, path);
        if (!problems.empty()) throw engine::AssetError(std::move(problems));
    });
    return true;
}();

}  // namespace

}  // namespace Tools::Language
