#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/TextCatalog.h"

namespace Infrastructure::Localization {

// A made-up language for the layout checks, generated from English: every letter accented,
// every word about 40 % longer, the whole text in brackets, so a label that would clip a
// longer language, drop an accent or hide its ends shows it ("Paused" -> "[Påüsédéëä]").
// Placeholders, line breaks and texts without words stay as they are.
class PseudoLocale : public engine::ui::ITextTable {
public:
    static std::string Of(std::string_view english);

    const std::string* Find(std::string_view text) const override;

private:
    mutable std::map<std::string, std::string, std::less<>> _made;
};

}  // namespace Infrastructure::Localization
