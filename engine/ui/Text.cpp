/*
 * Turns a label's string into positioned glyphs and then into screen quads, with a cache at each
 * stage. Populate resolves the font, runs Layout if the key no longer matches, and rebuilds the
 * quads only when the layout, corners, colour or clip changed. Layout decodes the shown text and
 * has PlaceGlyphs break it into lines and position them, at several sizes when best fit is on.
 * PreferredSize borrows the same code point and line buffers, so it invalidates the layout key
 * whenever it measures afresh.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextCatalog.h"

namespace engine::ui {
namespace {

// Decodes UTF-8; a malformed byte becomes U+FFFD (drawn as '?').
void DecodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        uint32_t c = *p++;
        // The count of leading one bits gives the number of continuation bytes. A stray
        // continuation byte or an invalid lead gets -1 and yields one replacement, after which
        // decoding resumes at the next byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            continue;
        }
        // Keeps the payload bits of the lead byte: 0x1F for one extra byte, 0x0F for two, 0x07 for
        // three. For example C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        c &= extra == 0 ? 0x7F : (0x3F >> extra);
        int i = 0;
        // Stops at the first byte that is not a continuation without consuming it, so a cut
        // sequence costs one replacement and the following character survives.
        for (; i < extra && p < end && (*p & 0xC0) == 0x80; ++i) c = (c << 6) | (*p++ & 0x3F);
        out.push_back(i == extra ? c : 0xFFFD);
    }
}

bool SameVec(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// How far ink may stand out of its rectangle before a best fit calls it too large: the
// antialiased edge of a glyph box.
constexpr float kInkTolerance = 0.5f;

}  // namespace

bool Text::ScreenKey::operator==(const ScreenKey& o) const {
    for (int i = 0; i < 4; ++i)
        if (!SameVec(corners[i], o.corners[i])) return false;
    // The layout number stands in for the glyphs: each Layout call raises it, so equal numbers
    // mean the same glyph run.
    return layout == o.layout && color == o.color && clip == o.clip;
}

void Text::SetFontName(const std::string& name) {
    if (name.empty() || name == "Arial.ttf" || name == "LegacyRuntime.ttf") {
        // A null font makes ResolveFont fall back to the default. A failed load below leaves the
        // same state.
        font = nullptr;
        return;
    }
    std::string error;
    font = Font::Load(Engine::Current()->settings().assetsPath / "fonts" / name, error);
    if (!font) Log::Error("Text {}: {}; using the default font", gameObject().name(), error);
}

uint32_t Text::CatalogVersion() {
    const TextCatalog* catalog = TextCatalog::Find();
    return catalog ? catalog->version() : 0;
}

const std::string& Text::ShownText() {
    const uint32_t version = CatalogVersion();
    // An empty result is never taken from the cache, which also makes the first call build the
    // string. The returned reference is to _shown, so a later rebuild changes what the caller
    // sees.
    if (_shownVersion == version && _shownSource == text && _shownArgs == args && !_shown.empty())
        return _shown;
    const TextCatalog* catalog = TextCatalog::Find();
    _shown = catalog ? catalog->Shown(text, args) : (args.empty() ? text : FormatText(text, args));
    _shownSource = text;
    _shownArgs = args;
    _shownVersion = version;
    return _shown;
}

const Font* Text::ResolveFont() {
    if (font) return font.get();
    // The default is kept apart from the font field, so font stays null and FontName still reports
    // an empty name.
    if (!_resolved) _resolved = Font::Default();
    return _resolved.get();
}

bool Text::KeyMatches(const Font* f, const Rect& rect) const {
    // Every input that affects glyph positions belongs here and must also be stored in Layout; one
    // missing here would leave a stale layout on screen. Colour is absent because it only affects
    // the quads.
    return _key.font == f && _key.fontSize == fontSize && _key.lineSpacing == lineSpacing &&
           _key.bestFit == resizeTextForBestFit && _key.minFontSize == resizeTextMinSize &&
           _key.alignment == alignment && _key.wrap == horizontalOverflow &&
           _key.vertical == verticalOverflow && _key.rect == rect && _key.text == text && _key.args == args &&
           _key.catalogVersion == CatalogVersion();
}

// Greedy breaking: each line takes glyphs until the next would pass maxWidth. With advances of 10,
// no kerning and a limit of 35, "aa bb" reaches 30 after the space; the first b would make 40, so
// the lines are "aa" and "bb", each 20 wide.
void Text::BreakLines(const Font& f, float scale, float maxWidth) {
    _lines.clear();
    _brokeWord = false;
    size_t begin = 0;
    float width = 0;
    size_t lastSpace = std::string::npos;
    auto advanceOf = [&](size_t i) {
        float a = f.Glyph(_codepoints[i]).advance * scale;
        // Kerning applies only between glyphs of one line, so the first glyph of a line has none.
        if (i > begin) a += f.Kerning(_codepoints[i - 1], _codepoints[i]) * scale;
        return a;
    };
    auto widthOf = [&](size_t from, size_t to) {
        float w = 0;
        for (size_t i = from; i < to; ++i) {
            w += f.Glyph(_codepoints[i]).advance * scale;
            if (i > from) w += f.Kerning(_codepoints[i - 1], _codepoints[i]) * scale;
        }
        return w;
    };
    for (size_t i = 0; i < _codepoints.size(); ++i) {
        uint32_t c = _codepoints[i];
        if (c == '\n') {
            _lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        float a = advanceOf(i);
        // A space never starts a break, so trailing spaces may run past the limit. Requiring i >
        // begin leaves at least one glyph on a line, even one wider than the limit.
        if (width + a > maxWidth && i > begin && c != ' ') {
            if (lastSpace != std::string::npos && lastSpace >= begin) {
                // Break at the last space; the space itself goes.
                _lines.push_back({begin, lastSpace, widthOf(begin, lastSpace)});
                begin = lastSpace + 1;
            } else {
                // A word longer than the line breaks inside.
                _lines.push_back({begin, i, width});
                begin = i;
                _brokeWord = true;
            }
            lastSpace = std::string::npos;
            // The glyphs between the break and i have moved to the new line, so their width is
            // measured again. The advance is also recomputed, since glyph i loses its kerning if
            // it now comes first.
            width = widthOf(begin, i);
            a = advanceOf(i);
        }
        if (c == ' ') lastSpace = i;
        width += a;
    }
    // The last line has no terminator. This also gives empty text one empty line, and a final '\n'
    // an empty line after it.
    _lines.push_back({begin, _codepoints.size(), width});
}

void Text::Layout(const Font& f, const Rect& rect) {
    ++_layoutCount;
    // The key is filled before any glyph is placed and records the requested fontSize, not the
    // size best fit settles on, so a shrunk label still matches on the next frame.
    _key.text = text;
    _key.args = args;
    _key.catalogVersion = CatalogVersion();
    _key.font = &f;
    _key.fontSize = fontSize;
    _key.lineSpacing = lineSpacing;
    _key.bestFit = resizeTextForBestFit;
    _key.minFontSize = resizeTextMinSize;
    _key.alignment = alignment;
    _key.wrap = horizontalOverflow;
    _key.vertical = verticalOverflow;
    _key.rect = rect;
    DecodeUtf8(ShownText(), _codepoints);
    if (PlaceGlyphs(f, rect, fontSize) || !resizeTextForBestFit || resizeTextMinSize >= fontSize) return;
    // The largest size that fits, to a tenth of a unit; the smallest when none does.
    float fits = resizeTextMinSize, tooLarge = fontSize;
    // When even the minimum does not fit, its glyphs stay as the result.
    if (!PlaceGlyphs(f, rect, resizeTextMinSize)) return;
    // Bisection keeps fits at a size that fitted and tooLarge at one that did not. Between 10 and
    // 40 the first try is 25, and nine halvings bring the gap from 30 to about 0.06.
    while (tooLarge - fits > 0.1f) {
        const float mid = (fits + tooLarge) / 2;
        (PlaceGlyphs(f, rect, mid) ? fits : tooLarge) = mid;
    }
    // The last size tried may have been one that was too large, so the glyphs are placed once more
    // at the size that fits.
    PlaceGlyphs(f, rect, fits);
}

// One complete attempt at a given size: it replaces the lines, glyphs and facts of the previous
// attempt and returns whether everything fits.
bool Text::PlaceGlyphs(const Font& f, const Rect& rect, float size) {
    _glyphs.clear();
    _facts = {};
    _facts.fontSize = size;
    const float scale = size / Font::kBakeSize;
    const float lineHeight = (f.ascent() - f.descent() + f.lineGap()) * scale * lineSpacing;
    const float maxWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : std::numeric_limits<float>::infinity();
    BreakLines(f, scale, maxWidth);
    _facts.brokeWord = _brokeWord;
    size_t lines = _lines.size();
    if (verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0)
        lines = std::min(lines, static_cast<size_t>(std::floor(rect.height / lineHeight + 1e-4f)));
    _lineCount = static_cast<int>(lines);
    _facts.hiddenLines = static_cast<int>(_lines.size() - lines);

    Vector2 frac = AnchorFractions(alignment);
    const float block = lines * lineHeight;
    // The free height is shared out by frac.y: 1 puts the top of the block at the rectangle's top,
    // 0 puts its bottom at the rectangle's bottom. For a rectangle from -50 to 50, a block of 40
    // and 0.5, top is -50 + 40 + 30 = 20.
    const float top = rect.yMin() + block + (rect.height - block) * frac.y;
    for (size_t li = 0; li < lines; ++li) {
        const Line& line = _lines[li];
        float pen = rect.xMin() + (rect.width - line.width) * frac.x;
        float baseline = top - li * lineHeight - f.ascent() * scale;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) pen += f.Kerning(_codepoints[i - 1], _codepoints[i]) * scale;
            if (!f.Has(_codepoints[i])) ++_facts.missingGlyphs;
            const GlyphInfo& g = f.Glyph(_codepoints[i]);
            // Glyphs without a box, such as spaces, place no quad but still move the pen.
            if (g.visible()) {
                const PlacedGlyph& placed = _glyphs.emplace_back(
                    PlacedGlyph{{pen + g.boxMin.x * scale, baseline + g.boxMin.y * scale},
                                {pen + g.boxMax.x * scale, baseline + g.boxMax.y * scale},
                                g.uv0,
                                g.uv1});
                _facts.inkMin = _facts.hasInk ? glm::min(_facts.inkMin, placed.min) : placed.min;
                _facts.inkMax = _facts.hasInk ? glm::max(_facts.inkMax, placed.max) : placed.max;
                _facts.hasInk = true;
            }
            pen += g.advance * scale;
        }
    }
    const bool inkInside =
        !_facts.hasInk ||
        (_facts.inkMin.x >= rect.xMin() - kInkTolerance && _facts.inkMax.x <= rect.xMax() + kInkTolerance &&
         _facts.inkMin.y >= rect.yMin() - kInkTolerance && _facts.inkMax.y <= rect.yMax() + kInkTolerance);
    // Lines dropped by truncation and words broken inside count as not fitting even if the visible
    // ink is inside, so best fit goes on to a smaller size.
    return inkInside && !_facts.brokeWord && _facts.hiddenLines == 0;
}

Vector2 Text::PreferredSize() {
    const Font* f = ResolveFont();
    if (!f) return {0, 0};
    const std::string& shown = ShownText();
    if (_preferredFont == f && _preferredFontSize == fontSize && _preferredSpacing == lineSpacing &&
        _preferredText == shown)
        return _preferred;
    _preferredFont = f;
    _preferredFontSize = fontSize;
    _preferredSpacing = lineSpacing;
    _preferredText = shown;
    const float scale = fontSize / Font::kBakeSize;
    DecodeUtf8(shown, _codepoints);
    // With no width limit, only '\n' ends a line.
    BreakLines(*f, scale, std::numeric_limits<float>::infinity());
    float width = 0;
    for (const Line& l : _lines) width = std::max(width, l.width);
    _preferred = {width, _lines.size() * (f->ascent() - f->descent() + f->lineGap()) * scale * lineSpacing};
    _key.font = nullptr;  // _lines now hold the unwrapped breaks; lay out again when drawn
    return _preferred;
}

void Text::UpdateLayout() {
    const Font* f = ResolveFont();
    if (!f) return;
    const Rect rect = RectTransformOf(gameObject()).rect();
    if (!KeyMatches(f, rect)) Layout(*f, rect);
}

void Text::Populate(UiDrawList& list, const RectTransform& rt, const DrawContext& context) {
    const Font* f = ResolveFont();
    if (!f || text.empty()) return;
    // Layout comes before the transparency check, so an invisible label still has a current line
    // count and glyph list.
    if (!KeyMatches(f, rt.rect())) Layout(*f, rt.rect());
    Color drawn = DrawnColor(context.alpha);
    if (drawn.a <= 0) return;

    ScreenKey key;
    key.layout = _layoutCount;
    for (int i = 0; i < 4; ++i) key.corners[i] = rt.screenCorners()[i];
    key.color = drawn;
    key.clip = context.clip;
    if (!(key == _screenKey)) {
        _screenKey = key;
        _screenQuads.clear();
        const uint32_t texture = f->TextureId();
        const Canvas* canvas = rt.canvas();
        const bool affine = canvas && canvas->isAffine();
        // For an affine canvas one combined matrix serves every glyph. Otherwise each corner goes
        // through LocalToScreenPoint, as a single 2D matrix cannot express the mapping.
        const glm::mat3 toScreen =
            affine ? canvas->canvasToScreenMatrix() * rt.localToCanvas() : glm::mat3(1.0f);
        auto map = [&](Vector2 p) -> Vector2 {
            if (!affine) return rt.LocalToScreenPoint(p);
            Vector3 r = toScreen * Vector3(p, 1.0f);
            return {r.x, r.y};
        };
        for (const PlacedGlyph& g : _glyphs) {
            UiQuad& q = _screenQuads.emplace_back();
            // The corners run bottom-left, top-left, top-right, bottom-right, the same order as
            // RectTransform's screen corners.
            q.corners[0] = map(g.min);
            q.corners[1] = map({g.min.x, g.max.y});
            q.corners[2] = map(g.max);
            q.corners[3] = map({g.max.x, g.min.y});
            q.color = drawn;
            q.shape = UiShape::Glyph;
            q.texture = texture;
            q.uv0 = g.uv0;
            q.uv1 = g.uv1;
            q.clip = context.clip;
        }
    }
    // Copied rather than moved, because the cached quads must remain for the next frame.
    list.quads.insert(list.quads.end(), _screenQuads.begin(), _screenQuads.end());
}

}  // namespace engine::ui
