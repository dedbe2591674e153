/*
 * Builds the stretched, accented form of an English text in one pass over its bytes, and caches
 * each result by its source text. Find makes an entry through Of on first request and afterwards
 * returns the stored string. StringTable::NeedsTranslation decides for both which texts are left
 * alone.
 */
#include "game/Infrastructure/Localization/PseudoLocale.h"

#include <cctype>

#include "game/Infrastructure/Localization/StringTable.h"

namespace Infrastructure::Localization {
namespace {

// Accented forms in Latin-1, which every font of the game bakes.
const char* Accented(char c) {
    switch (c) {
        case 'a':
            return "\u00e5";
        case 'c':
            return "\u00e7";
        case 'e':
            return "\u00e9";
        case 'i':
            return "\u00ee";
        case 'n':
            return "\u00f1";
        case 'o':
            return "\u00f6";
        case 'u':
            return "\u00fc";
        case 'y':
            return "\u00fd";
        case 'A':
            return "\u00c5";
        case 'C':
            return "\u00c7";
        case 'E':
            return "\u00c9";
        case 'I':
            return "\u00ce";
        case 'N':
            return "\u00d1";
        case 'O':
            return "\u00d6";
        case 'U':
            return "\u00dc";
        case 'Y':
            return "\u00dd";
        default:
            // Null tells Of to keep the character as it is.
            return nullptr;
    }
}

// The letters a word grows by, in turn: accented vowels, as a longer language's would be.
constexpr const char* kGrowth[] = {"\u00e9", "\u00eb", "\u00e4", "\u00f6", "\u00fc"};

}  // namespace

std::string PseudoLocale::Of(std::string_view english) {
    if (!StringTable::NeedsTranslation(english)) return std::string(english);
    std::string out = "[";
    size_t i = 0, grown = 0;
    while (i < english.size()) {
        const char c = english[i];
        if (c == '{') {  // a placeholder goes through whole
            const size_t close = english.find('}', i);
            // A '{' that is never closed falls through and is copied like any other character.
            if (close != std::string_view::npos) {
                out.append(english.substr(i, close - i + 1));
                i = close + 1;
                continue;
            }
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            out += c;
            ++i;
            continue;
        }
        // A word: its letters accented, then 40 % more letters (at least one).
        size_t letters = 0;
        // Leaves i just past the word, so the outer loop needs no step of its own here.
        for (; i < english.size() && std::isalpha(static_cast<unsigned char>(english[i])); ++i, ++letters) {
            const char* accented = Accented(english[i]);
            out += accented ? accented : std::string(1, english[i]);
        }
        // Two fifths of the letters, rounded up: 6 letters give (12 + 4) / 5 = 3, 1 letter gives 6
        // / 5 = 1. grown runs on across words, so the added vowels keep rotating: "Level {0}"
        // becomes "[Lévéléë {0}]".
        for (size_t k = 0; k < (letters * 2 + 4) / 5; ++k) out += kGrowth[grown++ % std::size(kGrowth)];
    }
    return out + "]";
}

const std::string* PseudoLocale::Find(std::string_view text) const {
    if (!StringTable::NeedsTranslation(text)) return nullptr;
    auto it = _made.find(text);
    // Map entries do not move when others are added, so a pointer returned earlier stays valid for
    // the life of this object.
    if (it == _made.end()) it = _made.emplace(std::string(text), Of(text)).first;
    return &it->second;
}

}  // namespace Infrastructure::Localization
