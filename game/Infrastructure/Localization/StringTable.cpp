/*
 * Reads a language's JSON file into a map from English text to translation, and answers lookups
 * and coverage questions from it. Load reads the file within its size limit and passes the text to
 * Parse, which checks the structure and then each entry before adding it. Read errors, syntax
 * errors and broken rules all leave through Fail as an AssetError, so a caller gets either a
 * complete table or an exception. NeedsTranslation and Placeholders work on a text alone and need
 * no table.
 */
#include "game/Infrastructure/Localization/StringTable.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetError.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"

namespace Infrastructure::Localization {
namespace {

using Json = nlohmann::json;

// Being noreturn, it lets the checks in Parse run in sequence: the code after a failed check is
// not reached. An empty pointer means the file as a whole.
[[noreturn]] void Fail(const std::string& file, const std::string& pointer, const std::string& message) {
    throw engine::AssetError(file, pointer, message);
}

// "/texts/Level {0}" with the JSON pointer's escapes for '~' and '/'.
std::string MemberPointer(const std::string& key) {
    // "On/Off" becomes "/texts/On~1Off"; unescaped, the slash would read as one more level of the
    // path.
    std::string out = "/texts/";
    for (char c : key) out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

// Whether text, from position at, matches the pieces of a format with each placeholder a
// run of digits (and the signs and separators a number is written with).
bool MatchesFormat(std::string_view text, std::string_view format) {
    // t walks the text and f the format. "Level 12" against "Level {0}": six characters match
    // literally, the digit run takes "12", and both reach their end.
    size_t t = 0, f = 0;
    while (f < format.size()) {
        if (format[f] == '{') {
            const size_t close = format.find('}', f);
            // An empty "{}" or an unclosed '{' is no placeholder and is compared literally below.
            if (close != std::string_view::npos && close > f + 1) {
                const size_t start = t;
                while (t < text.size() &&
                       (std::isdigit(static_cast<unsigned char>(text[t])) || text[t] == '-' ||
                        text[t] == '+' || text[t] == '.' || text[t] == ','))
                    ++t;
                // A placeholder has to take at least one character, so "Level " does not match
                // "Level {0}".
                if (t == start) return false;
                f = close + 1;
                continue;
            }
        }
        if (t >= text.size() || text[t] != format[f]) return false;
        ++t;
        ++f;
    }
    // Text left over after the format's end is a mismatch.
    return t == text.size();
}

}  // namespace

std::filesystem::path StringTable::FileOf(const std::filesystem::path& assets, std::string_view language) {
    return assets / "strings" / (std::string(language) + ".json");
}

StringTable StringTable::Load(const std::filesystem::path& assets, std::string_view language) {
    const std::string file = "strings/" + std::string(language) + ".json";
    std::string text;
    try {
        text = engine::ReadBoundedFile(FileOf(assets, language), kMaxFileBytes);
    } catch (const engine::FileReadError& e) {
        // Turned into an AssetError, the type LocalizationService::Apply catches to fall back to
        // English.
        Fail(file, "", e.reason());
    }
    return Parse(text, file, language);
}

StringTable StringTable::Parse(std::string_view text, const std::string& file, std::string_view language) {
    Json root;
    try {
        root = engine::ParseBoundedJson<Json>(text, /*allowComments=*/true, kMaxDepth);
    } catch (const engine::JsonParseError& e) {
        Fail(file, "", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) Fail(file, "", "a string table is an object with \"language\" and \"texts\"");
    const auto lang = root.find("language");
    if (lang == root.end() || !lang->is_string())
        Fail(file, "/language", "needs the language's code, a string");
    // Catches a table stored under another language's file name. The type check above has to come
    // first, since get_ref throws the JSON library's own exception on a value that is not a
    // string.
    if (lang->get_ref<const std::string&>() != language)
        Fail(file, "/language",
             "says '" + lang->get<std::string>() + "', but the file is the table of '" +
                 std::string(language) + "'");
    const auto texts = root.find("texts");
    if (texts == root.end() || !texts->is_object())
        Fail(file, "/texts", "needs an object from English texts to their translations");

    StringTable table;
    for (const auto& [english, translated] : texts->items()) {
        const std::string pointer = MemberPointer(english);
        if (!translated.is_string()) Fail(file, pointer, "a translation is a string");
        const std::string& value = translated.get_ref<const std::string&>();
        if (english.empty() || value.empty())
            Fail(file, pointer, "an English text and its translation are never empty");
        if (english.size() > kMaxTextBytes || value.size() > kMaxTextBytes)
            Fail(file, pointer, "a text is at most " + std::to_string(kMaxTextBytes) + " bytes");
        // Compares sorted numbers without repeats, so a translation may reorder or repeat
        // placeholders but not drop or add one.
        if (Placeholders(english) != Placeholders(value))
            Fail(file, pointer,
                 "the translation must fill the same placeholders as the English text ({0}, {1} ...)");
        table._texts.emplace(english, value);
    }
    return table;
}

const std::string* StringTable::Find(std::string_view text) const {
    const auto it = _texts.find(text);
    return it == _texts.end() ? nullptr : &it->second;
}

bool StringTable::NeedsTranslation(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Works on UTF-8 bytes; unsigned, because the comparisons below need values above 0x7F to
        // stay positive.
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c)) return true;
        // U+00C0 to U+00FF are letters but for the multiplication and division signs.
        if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next != 0x97 && next != 0xB7) return true;
        }
        // Continuation bytes (0x80 to 0xBF) lie below this range. Lead byte 0xE2 starts at U+2000,
        // where dashes, quotes and arrows are, so those alone do not make a text need translation.
        if (c >= 0xC4 && c < 0xE2) return true;  // the rest of the Latin, Greek and Cyrillic letters
    }
    return false;
}

bool StringTable::Covers(std::string_view text) const {
    if (Find(text)) return true;
    return std::any_of(_texts.begin(), _texts.end(), [&](const auto& entry) {
        // Keys without '{' are skipped, as the exact lookup above has already settled them.
        return entry.first.find('{') != std::string::npos && MatchesFormat(text, entry.first);
    });
}

std::vector<int> StringTable::Placeholders(std::string_view text) {
    std::vector<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        const size_t close = text.find('}', i);
        // At most three digits fit between the braces, which keeps index at 999 or less. After a
        // skip the scan goes on with the next character, so a later '{' is still found.
        if (close == std::string_view::npos || close == i + 1 || close - i > 4) continue;
        int index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
            digits = digits && std::isdigit(static_cast<unsigned char>(text[k]));
            // Also computed for characters that are not digits; such a result is dropped because
            // digits is false by then.
            index = index * 10 + (text[k] - '0');
        }
        if (digits) found.push_back(index);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace Infrastructure::Localization
