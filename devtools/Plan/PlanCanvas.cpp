/*
 * A small software canvas: shapes and text are blended into a buffer with several samples per
 * pixel side, and Pixels averages them down to the final image, which is what smooths the edges.
 * Callers use final pixels with y pointing down; the drawing methods multiply by _samples
 * themselves. Lines, rectangles and polygon outlines all end in FillPolygon, discs in
 * StrokeCircle, and these two and Text write through Blend, which does the clipping. Drawing order
 * matters, as later shapes cover earlier ones.
 */
#include "devtools/Plan/PlanCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace Tools::Plan {
namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Bytes that do not form a sequence become U+FFFD one at a time, so decoding picks up again at the
// next good lead byte and the text after it survives.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks a byte that cannot start a
        // sequence.
        const int extra = lead < 0x80         ? 0
                          : (lead >> 5) == 6  ? 1
                          : (lead >> 4) == 14 ? 2
                          : (lead >> 3) == 30 ? 3
                                              : -1;
        uint32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            ok = (next >> 6) == 2;
            // Each following byte adds six bits: C3 A9 starts with 3, and 3 * 64 + 41 = 233, which
            // is U+00E9.
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// The sample sizes and the buffer are computed from other members, so the class must declare
// _width, _height and _samples before _sw and _sh, and those before _rgba.
PlanCanvas::PlanCanvas(int width, int height, const engine::Color& background, int samplesPerPixel)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _samples(std::clamp(samplesPerPixel, 1, 4)),
      _sw(_width * _samples),
      _sh(_height * _samples),
      _rgba(static_cast<size_t>(_sw) * _sh * 4),
      _font(engine::ui::Font::Default()) {
    // The buffer starts opaque whatever the background's alpha, and Blend leaves the fourth byte
    // alone, so the picture stays opaque.
    const uint8_t fill[4] = {ToByte(background.r), ToByte(background.g), ToByte(background.b), 255};
    for (size_t i = 0; i < _rgba.size(); i += 4) std::copy(fill, fill + 4, &_rgba[i]);
}

PlanCanvas::Paint PlanCanvas::PaintOf(const engine::Color& color, float coverage) {
    // Alpha runs from 0 to 256, not 255, so that Blend can divide by shifting: full opacity gives
    // keep = 0 and 255 * 256 >> 8 = 255 exactly. The colour is multiplied by alpha once here
    // instead of at each sample.
    const auto a = static_cast<uint32_t>(std::lround(std::clamp(color.a * coverage, 0.0f, 1.0f) * 256.0f));
    return {ToByte(color.r) * a, ToByte(color.g) * a, ToByte(color.b) * a, a};
}

// Takes sample coordinates, not pixels. Points outside the buffer are dropped.
void PlanCanvas::Blend(int sx, int sy, const Paint& paint) {
    if (sx < 0 || sy < 0 || sx >= _sw || sy >= _sh) return;
    uint8_t* p = &_rgba[(static_cast<size_t>(sy) * _sw + sx) * 4];
    const uint32_t keep = 256 - paint.a;
    p[0] = static_cast<uint8_t>((paint.r + p[0] * keep) >> 8);
    p[1] = static_cast<uint8_t>((paint.g + p[1] * keep) >> 8);
    p[2] = static_cast<uint8_t>((paint.b + p[2] * keep) >> 8);
}

// Scanline fill: for each row of samples it finds where the outline crosses the row's middle and
// fills between pairs of crossings, so concave outlines work and overlapping parts follow the
// even-odd rule. The last point joins the first by itself.
void PlanCanvas::FillPolygon(const std::vector<engine::Vector2>& points, const engine::Color& color) {
    if (points.size() < 3) return;
    const Paint paint = PaintOf(color);
    const float s = static_cast<float>(_samples);
    float minY = points[0].y, maxY = points[0].y;
    for (const auto& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY * s)));
    const int y1 = std::min(_sh - 1, static_cast<int>(std::ceil(maxY * s)));
    std::vector<float> crossings;
    for (int sy = y0; sy <= y1; ++sy) {
        const float y = (sy + 0.5f) / s;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
            // One end counts and the other does not, so a corner between a rising and the next
            // rising edge gives one crossing, not two, and pairs stay matched. Level edges never
            // pass, which also keeps the division from meeting zero.
            if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                crossings.push_back((a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x)) * s);
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A sample is filled when its centre lies between the crossings: 2.2 and 5.7 give
            // samples 2 to 5, with centres 2.5 to 5.5.
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(_sw - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
            for (int sx = x0; sx <= x1; ++sx) Blend(sx, sy, paint);
        }
    }
}

void PlanCanvas::StrokePolygon(const std::vector<engine::Vector2>& points, float width,
                               const engine::Color& color) {
    // Opaque strokes only: translucent joints would show where segments overlap.
    for (size_t i = 0; i < points.size(); ++i) {
        Line(points[i], points[(i + 1) % points.size()], width, color);
        // A line stops square at its end points; the disc fills the notch this leaves at a corner.
        FillCircle(points[i], width * 0.5f, color);
    }
}

void PlanCanvas::FillCircle(engine::Vector2 centre, float radius, const engine::Color& color) {
    // A disc is a ring whose inner edge is at 0: radius 7 becomes a ring of radius 3.5 and width
    // 7, reaching from 0 to 7.
    StrokeCircle(centre, radius * 0.5f, radius, color);
}

void PlanCanvas::StrokeCircle(engine::Vector2 centre, float radius, float width, const engine::Color& color,
                              float dash) {
    const Paint paint = PaintOf(color);
    const float s = static_cast<float>(_samples);
    const float inner = std::max(0.0f, radius - width * 0.5f), outer = radius + width * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor((centre.x - outer) * s)));
    const int x1 = std::min(_sw - 1, static_cast<int>(std::ceil((centre.x + outer) * s)));
    const int y0 = std::max(0, static_cast<int>(std::floor((centre.y - outer) * s)));
    const int y1 = std::min(_sh - 1, static_cast<int>(std::ceil((centre.y + outer) * s)));
    for (int sy = y0; sy <= y1; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
            const float dx = (sx + 0.5f) / s - centre.x, dy = (sy + 0.5f) / s - centre.y;
            const float d2 = dx * dx + dy * dy;
            // Squared distances do for the comparison and spare a square root per sample.
            if (d2 < inner * inner || d2 > outer * outer) continue;
            if (dash > 0) {
                // The angle, moved to start at 0, times the radius is the way along the circle in
                // pixels. Every second stretch of `dash` pixels is left out; a dash of 0 or less
                // draws the ring whole.
                const float along = (std::atan2(dy, dx) + 3.14159265f) * radius;
                if (static_cast<int>(along / dash) % 2 == 1) continue;
            }
            Blend(sx, sy, paint);
        }
}

void PlanCanvas::Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& color) {
    engine::Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points have no direction, and dividing by their distance would fail.
    if (length <= 0) return;
    // At right angles to the line and half its width long: from (0, 0) to (10, 0) with width 2 it
    // is (0, 1), so the line covers y from -1 to 1.
    const engine::Vector2 n = engine::Vector2(-d.y, d.x) * (width * 0.5f / length);
    FillPolygon({a + n, b + n, b - n, a - n}, color);
}

void PlanCanvas::FillRect(float x, float y, float w, float h, const engine::Color& color) {
    FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color);
}

// Adds up advances and kerning just as Text moves its pen, so centred and right-aligned labels
// land where they should; change the two together. Without a font the width is 0.
float PlanCanvas::TextWidth(std::string_view text, float size) {
    const auto font = engine::ui::Font::Default();
    if (!font) return 0;
    const float k = size / engine::ui::Font::kBakeSize;
    float width = 0;
    const auto codes = DecodeUtf8(text);
    for (size_t i = 0; i < codes.size(); ++i) {
        width += font->Glyph(codes[i]).advance * k;
        if (i + 1 < codes.size()) width += font->Kerning(codes[i], codes[i + 1]) * k;
    }
    return width;
}

// `at` is the left end of the baseline. Each glyph's box is laid over the samples, and the font
// atlas gives the coverage at each one.
void PlanCanvas::Text(engine::Vector2 at, std::string_view text, float size, const engine::Color& color) {
    if (!_font) return;
    const engine::ui::UiTexture& atlas = _font->atlas();
    if (atlas.channels != 1 || atlas.width <= 0 || atlas.height <= 0) return;
    auto alphaAt = [&](int x, int y) {
        x = std::clamp(x, 0, atlas.width - 1);
        y = std::clamp(y, 0, atlas.height - 1);
        return atlas.pixels[static_cast<size_t>(y) * atlas.width + x] / 255.0f;
    };
    const Paint opaque = PaintOf(color);
    const uint32_t red = ToByte(color.r), green = ToByte(color.g), blue = ToByte(color.b);
    const float s = static_cast<float>(_samples);
    const float k = size / engine::ui::Font::kBakeSize;
    float pen = at.x;
    const auto codes = DecodeUtf8(text);
    for (size_t i = 0; i < codes.size(); ++i) {
        const engine::ui::GlyphInfo& g = _font->Glyph(codes[i]);
        if (g.visible()) {
            const float left = pen + g.boxMin.x * k, right = pen + g.boxMax.x * k;
            // Glyph boxes measure upwards from the baseline while the canvas counts down, so the
            // box's maximum gives the top.
            const float top = at.y - g.boxMax.y * k, bottom = at.y - g.boxMin.y * k;
            const int x0 = std::max(0, static_cast<int>(std::floor(left * s)));
            const int x1 = std::min(_sw - 1, static_cast<int>(std::ceil(right * s)));
            const int y0 = std::max(0, static_cast<int>(std::floor(top * s)));
            const int y1 = std::min(_sh - 1, static_cast<int>(std::ceil(bottom * s)));
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx) {
                    const float fx = ((sx + 0.5f) / s - left) / (right - left);
                    const float fy = ((sy + 0.5f) / s - top) / (bottom - top);
                    // The sample range was rounded outwards, so its rim can lie outside the
                    // glyph's box and would pick up its neighbours in the atlas.
                    if (fx < 0 || fx > 1 || fy < 0 || fy > 1) continue;
                    const float u = (g.uv0.x + (g.uv1.x - g.uv0.x) * fx) * atlas.width - 0.5f;
                    // The half moves from texel edges to texel centres, which the blend of the
                    // four nearest texels below expects.
                    const float v = (g.uv1.y + (g.uv0.y - g.uv1.y) * fy) * atlas.height - 0.5f;
                    const int ux = static_cast<int>(std::floor(u)), vy = static_cast<int>(std::floor(v));
                    const float tx = u - ux, ty = v - vy;
                    const float alpha = (alphaAt(ux, vy) * (1 - tx) + alphaAt(ux + 1, vy) * tx) * (1 - ty) +
                                        (alphaAt(ux, vy + 1) * (1 - tx) + alphaAt(ux + 1, vy + 1) * tx) * ty;
                    if (alpha <= 0) continue;
                    // The text's own alpha times the coverage: 256 at coverage 0.5 gives 128. The
                    // colour must be multiplied by this new alpha, as Blend expects.
                    const auto a = static_cast<uint32_t>(opaque.a * alpha + 0.5f);
                    Blend(sx, sy, {red * a, green * a, blue * a, a});
                }
        }
        pen += g.advance * k;
        if (i + 1 < codes.size()) pen += _font->Kerning(codes[i], codes[i + 1]) * k;
    }
}

std::vector<uint8_t> PlanCanvas::Pixels() const {
    std::vector<uint8_t> out(static_cast<size_t>(_width) * _height * 4);
    const uint32_t n = static_cast<uint32_t>(_samples * _samples);
    const size_t rowBytes = static_cast<size_t>(_sw) * 4;
    uint8_t* to = out.data();
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            const uint8_t* block =
                _rgba.data() + static_cast<size_t>(y) * _samples * rowBytes + x * _samples * 4;
            for (int j = 0; j < _samples; ++j)
                for (int i = 0; i < _samples * 4; ++i) sum[i % 4] += block[j * rowBytes + i];
            // Adding half the divisor rounds to nearest: nine samples that sum to 1004 give 1008 /
            // 9 = 112, where plain division would give 111.
            for (uint32_t c : sum) *to++ = static_cast<uint8_t>((c + n / 2) / n);
        }
    return out;
}

}  // namespace Tools::Plan
