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

    void SetText(std::string value) { text = std::move(value); }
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

    void Populate(UiDrawList& list, const RectTransform& rt, const DrawContext& context) override;

    // A glyph of the last layout, in the RectTransform's local space.
    struct PlacedGlyph {
        Vector2 min, max, uv0, uv1;
    };
    const std::vector<PlacedGlyph>& glyphs() const { return _glyphs; }

private:
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0;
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
    bool KeyMatches(const Font* f, const Rect& rect) const;
    void Layout(const Font& f, const Rect& rect);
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
    // Preferred size cache.
    std::string _preferredText;
    const Font* _preferredFont = nullptr;
    float _preferredFontSize = -1, _preferredSpacing = -1;
    Vector2 _preferred{0, 0};
};

}  // namespace engine::ui
