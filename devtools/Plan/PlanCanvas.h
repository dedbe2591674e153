#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {
class Font;
}

namespace Tools::Plan {

// A small software rasteriser for plan pictures: filled polygons, discs, rings, lines and
// text, blended over an RGBA picture and smoothed by drawing at several samples per
// pixel. Coordinates are pixels of the final picture, origin top left, y down.
class PlanCanvas {
public:
    PlanCanvas(int width, int height, const engine::Color& background, int samplesPerPixel = 3);

    int width() const { return _width; }
    int height() const { return _height; }

    void FillPolygon(const std::vector<engine::Vector2>& points, const engine::Color& color);
    void StrokePolygon(const std::vector<engine::Vector2>& points, float width, const engine::Color& color);
    void FillCircle(engine::Vector2 centre, float radius, const engine::Color& color);
    // A ring of the given width centred on radius; dash > 0 leaves gaps of that many pixels.
    void StrokeCircle(engine::Vector2 centre, float radius, float width, const engine::Color& color,
                      float dash = 0);
    void Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& color);
    void FillRect(float x, float y, float w, float h, const engine::Color& color);

    // Text in DejaVu Sans, size in pixels (em); at is the left end of the baseline.
    void Text(engine::Vector2 at, std::string_view text, float size, const engine::Color& color);
    static float TextWidth(std::string_view text, float size);

    // The picture: RGBA rows from the top, each pixel the average of its samples.
    std::vector<uint8_t> Pixels() const;

private:
    // A colour ready for blending: channels premultiplied by alpha, alpha in 0..256.
    struct Paint {
        uint32_t r, g, b, a;
    };
    static Paint PaintOf(const engine::Color& color, float coverage = 1);
    void Blend(int sx, int sy, const Paint& paint);

    int _width, _height, _samples;
    int _sw, _sh;  // sample grid
    std::vector<uint8_t> _rgba;
    std::shared_ptr<const engine::ui::Font> _font;
};

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace Tools::Plan
