#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

// A UI label: UTF-8 text in a TrueType font, laid out in its RectTransform with an
// alignment, wrapped at spaces (or inside a word too long for a line) and at '\n'.
// What it shows is its text in the language of the engine's TextCatalog, with args
// filling the text's {0}, {1} ...; text itself stays the English the assets and code wrote.
// Layout runs only when the text, font, size, spacing, wrapping or rectangle changed, and
// the screen quads are reused while the label also keeps its place and colour, so an
// unchanged label costs a comparison and a copy per frame.
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<const Font> font;  // nullptr: Font::Default()
    float fontSize = 14;               // em size in canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    std::vector<std::string> args;  // fill {0}, {1} ... of the text once it is translated
    // Best fit: a text too large for its rectangle is drawn smaller, down to resizeTextMinSize.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;

    void SetText(std::string value) {
        text = std::move(value);
        args.clear();
    }
    // A text with numbers: the format is what the tables translate ("Level {0}").
    void SetFormat(std::string format, std::vector<std::string> values) {
        text = std::move(format);
        args = std::move(values);
    }
    // The text as drawn: translated and filled.
    const std::string& ShownText();
    // The font by file name under assets/fonts ("" or a built-in name: the default font).
    std::string FontName() const { return font ? font->name() : std::string(); }
    void SetFontName(const std::string& name);

    // Width of the longest line unwrapped and the height of all lines, canvas units.
    Vector2 PreferredSize();
    float preferredWidth() { return PreferredSize().x; }
    float preferredHeight() { return PreferredSize().y; }
    // Lines of the last layout.
    int lineCount() const { return _lineCount; }
    // How many times the text was laid out (glyph runs rebuilt) since it was created.
    int layoutCount() const { return _layoutCount; }

    // Lays the text out in its RectTransform now, as drawing would (nothing when unchanged).
    void UpdateLayout();
    // What the last layout had to give up, for the checks that every label fits.
    struct LayoutFacts {
        float fontSize = 0;                  // the size drawn (smaller than fontSize after a best fit)
        bool brokeWord = false;              // a word wider than the rectangle was split
        int hiddenLines = 0;                 // lines a truncating label left out
        int missingGlyphs = 0;               // characters the font has no glyph for (drawn as '?')
        Vector2 inkMin{0, 0}, inkMax{0, 0};  // bounds of the drawn glyphs, local space
        bool hasInk = false;
    };
    const LayoutFacts& layoutFacts() const { return _facts; }

    void Populate(UiDrawList& list, const RectTransform& rt, const DrawContext& context) override;

    // A glyph of the last layout, in the RectTransform's local space.
    struct PlacedGlyph {
        Vector2 min, max, uv0, uv1;
    };
    const std::vector<PlacedGlyph>& glyphs() const { return _glyphs; }

private:
    struct LayoutKey {
        std::string text;
        std::vector<std::string> args;
        uint32_t catalogVersion = 0;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0;
        bool bestFit = false;
        float minFontSize = 0;
        TextAnchor alignment{};
        HorizontalWrapMode wrap{};
        VerticalWrapMode vertical{};
        Rect rect;
        bool operator==(const LayoutKey&) const = default;
    };
    struct ScreenKey {
        int layout = -1;
        Vector2 corners[4]{};
        Color color;
        Vector4 clip{0, 0, -1, -1};
        bool operator==(const ScreenKey&) const;
    };
    const Font* ResolveFont();
    static uint32_t CatalogVersion();
    bool KeyMatches(const Font* f, const Rect& rect) const;
    void Layout(const Font& f, const Rect& rect);
    // Places the glyphs at one size; false when they do not fit the rectangle.
    bool PlaceGlyphs(const Font& f, const Rect& rect, float size);
    // Splits into lines no wider than maxWidth; fills _lines with begin/end/width.
    void BreakLines(const Font& f, float scale, float maxWidth);

    std::shared_ptr<const Font> _resolved;
    LayoutKey _key;
    ScreenKey _screenKey;
    std::vector<uint32_t> _codepoints;
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> _lines;
    std::vector<PlacedGlyph> _glyphs;
    std::vector<UiQuad> _screenQuads;
    int _lineCount = 0;
    int _layoutCount = 0;
    LayoutFacts _facts;
    bool _brokeWord = false;  // set by BreakLines
    // Shown text cache.
    std::string _shown, _shownSource;
    std::vector<std::string> _shownArgs;
    uint32_t _shownVersion = 0;
    // Preferred size cache.
    std::string _preferredText;
    const Font* _preferredFont = nullptr;
    float _preferredFontSize = -1, _preferredSpacing = -1;
    Vector2 _preferred{0, 0};
};

}  // namespace engine::ui
