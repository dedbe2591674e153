/*
 * Looks a label's text up in the current table, falling back to the text itself, then fills its
 * numbered placeholders in one pass from left to right, so braces inside an inserted argument are
 * not expanded again.
 */
#include "engine/ui/TextCatalog.h"

namespace engine::ui {

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        const size_t close = format[i] == '{' ? format.find('}', i + 1) : std::string_view::npos;
        // One to three characters may stand between the braces: "{12}" gives close - i = 3 and
        // index 12, while "{}" and "{1000}" are copied unchanged.
        if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
            size_t index = 0;
            bool digits = true;
            for (size_t k = i + 1; k < close; ++k) {
                digits = digits && format[k] >= '0' && format[k] <= '9';
                index = index * 10 + static_cast<size_t>(format[k] - '0');
            }
            if (digits && index < args.size()) {
                out += args[index];
                i = close + 1;
                continue;
            }
        }
        out += format[i++];
    }
    return out;
}

std::string TextCatalog::Shown(std::string_view text, const std::vector<std::string>& args) const {
    const std::string* translated = _table ? _table->Find(text) : nullptr;
    const std::string_view format = translated ? std::string_view(*translated) : text;
    if (args.empty()) return std::string(format);
    return FormatText(format, args);
}

}  // namespace engine::ui
