/*
 * Collects the texts declared in code into one program-wide list, skipping any whose characters
 * are already there.
 */
#include "engine/ui/DeclaredText.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Built on first call, so static declarations in any source file can add to it during start-up.
std::vector<std::string_view>& Declared() {
    static std::vector<std::string_view> texts;
    return texts;
}

}  // namespace

DeclaredText::DeclaredText(const char* english) : _english(english) {
    auto& texts = Declared();
    if (std::find(texts.begin(), texts.end(), std::string_view(english)) == texts.end())
        texts.push_back(english);
}

const std::vector<std::string_view>& DeclaredText::All() {
    return Declared();
}

}  // namespace engine::ui
