#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::ui {

// A language's texts: what a label shows for the text it is given (the English text as
// the assets and the code write it). No entry means the text is shown as it stands.
class ITextTable {
public:
    virtual ~ITextTable() = default;
    virtual const std::string* Find(std::string_view text) const = 0;
};

// Fills "{0}", "{1}" ... of a format with args. Any other brace, and a number with no
// argument, is kept as written: a format comes from a table file and must never fail.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

// The running engine's table. Every Text draws its text through it, so setting another
// table changes every label at its next layout; version() tells a label that it did.
class TextCatalog : public EngineModule {
public:
    static TextCatalog& Get() { return Engine::Current()->GetOrAddModule<TextCatalog>(); }
    static TextCatalog* Find() {
        return Engine::Current() ? Engine::Current()->GetModule<TextCatalog>() : nullptr;
    }

    void SetTable(std::shared_ptr<const ITextTable> table) {
        _table = std::move(table);
        ++_version;
    }
    const ITextTable* table() const { return _table.get(); }
    uint32_t version() const { return _version; }

    // The text in the table's language, its arguments filled.
    std::string Shown(std::string_view text, const std::vector<std::string>& args = {}) const;

private:
    std::shared_ptr<const ITextTable> _table;
    uint32_t _version = 0;
};

}  // namespace engine::ui
