/*
 * Gathers the texts that need a translation and picks out those a string table does not cover.
 * Collect walks the JSON files of the scenes, then those of the resources, then the texts declared
 * in code, and all three feed Add, which filters and removes duplicates. MissingFrom then compares
 * that list with one table and keeps its order.
 */
#include "devtools/Language/ShownTexts.h"

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/ui/DeclaredText.h"
#include "game/Infrastructure/Localization/StringTable.h"

namespace Tools::Language {

using namespace Infrastructure::Localization;
namespace {

using Json = nlohmann::json;

// The first place a text is seen is the one reported. The search is linear in the texts found so
// far, which keeps the list in order of discovery.
void Add(std::vector<ShownText>& out, const std::string& text, const std::string& where) {
    if (!StringTable::NeedsTranslation(text)) return;
    if (std::any_of(out.begin(), out.end(), [&](const ShownText& s) { return s.text == text; })) return;
    out.push_back({text, where});
}

// A label's text is the "text" of a component's "fields" (Text is the one component with
// such a field), in a component list or in a nested prefab's overrides alike.
void Walk(const Json& value, const std::string& where, std::vector<ShownText>& out) {
    if (value.is_object()) {
        if (const auto fields = value.find("fields"); fields != value.end() && fields->is_object())
            if (const auto text = fields->find("text"); text != fields->end() && text->is_string())
                Add(out, text->get<std::string>(), where);
        // The walk goes on into every member, also after a label was found, so nested objects at
        // any depth are reached. Iterating a JSON object yields its values, not its keys.
        for (const auto& member : value) Walk(member, where, out);
    } else if (value.is_array()) {
        for (const auto& item : value) Walk(item, where, out);
    }
}

void WalkFolder(const std::filesystem::path& assets, const char* folder, std::vector<ShownText>& out) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // An error ends the loop without throwing, so a folder that is missing simply adds no files.
    for (auto it = std::filesystem::recursive_directory_iterator(assets / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the reported place of a repeated text the same
    // on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string where = std::filesystem::relative(file, assets).generic_string();
        try {
            const std::string text = engine::ReadBoundedFile(file, engine::FileLimits::kAsset);
            Walk(engine::ParseBoundedJson<Json>(text, /*allowComments=*/true), where, out);
        } catch (const std::exception&) {
            // A file that does not read is the validator's own problem with that file.
        }
    }
}

}  // namespace

std::vector<ShownText> ShownTexts::Collect(const std::filesystem::path& assets) {
    std::vector<ShownText> out;
    WalkFolder(assets, "scenes", out);
    WalkFolder(assets, "resources", out);
    // Declared texts come last, so one that also stands in an asset is reported with that file
    // rather than as "code".
    for (std::string_view text : engine::ui::DeclaredText::All()) Add(out, std::string(text), "code");
    return out;
}

std::vector<ShownText> ShownTexts::MissingFrom(const StringTable& table,
                                               const std::vector<ShownText>& shown) {
    std::vector<ShownText> missing;
    for (const ShownText& s : shown)
        if (!table.Covers(s.text)) missing.push_back(s);
    return missing;
}

}  // namespace Tools::Language
