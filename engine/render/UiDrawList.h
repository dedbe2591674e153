#pragma once
// The contract between the UI layer (which lays out canvases and produces quads) and the
// renderer (which draws them). It belongs to the renderer, which knows nothing of canvases. Quads are in
// screen pixels, origin at the bottom left, in draw order; shapes are drawn procedurally by the renderer,
// crisp at any size.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class UiShape : uint8_t {
    Rectangle,
    RoundedRectangle,  // param: corner radius in pixels
    Circle,
    Ring,   // param: ring thickness as a fraction of the radius (0..1)
    Star,   // five points
    Arrow,  // pointing up (+y of the quad)
    Hand,   // a pointing hand, finger up
    Coin,
    Sprite,  // texture with uv0..uv1
    Glyph,   // alpha texture (a font atlas) tinted with color
    // An arrow pointing up into a ring. On a quad twice as tall as wide the ring's centre
    // is a quarter of the height below the top edge: what the arrow points at sits there.
    Pointer,
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

struct UiQuad {
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    Vector2 corners[4];
    Color color;
    UiShape shape = UiShape::Rectangle;
    float param = 0;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;    // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                           // radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    uint32_t texture = 0;  // id in UiTextureRegistry; 0 for none
    // Texture coordinates at the bottom-left (uv0) and top-right (uv1) corners; v = 0 is
    // the first row of UiTexture::pixels (an image's top row), so an upright image has
    // uv0 = (0, 1) and uv1 = (1, 0).
    Vector2 uv0{0, 0}, uv1{1, 1};
    // Scissor rectangle in pixels (x, y, width, height); width < 0 means none.
    Vector4 clip{0, 0, -1, -1};
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

// A CPU-side image the renderer uploads (again) whenever its version changes.
struct UiTexture {
    int width = 0;
    int height = 0;
    int channels = 4;  // 1: alpha only (font atlases), 4: RGBA
    std::vector<uint8_t> pixels;
    uint32_t version = 1;
};

class UiTextureRegistry {
public:
    uint32_t Add(UiTexture texture) {
        uint32_t id = ++_next;
        _textures.emplace(id, std::move(texture));
        return id;
    }
    UiTexture* Get(uint32_t id) {
        auto it = _textures.find(id);
        return it == _textures.end() ? nullptr : &it->second;
    }
    void Remove(uint32_t id) { _textures.erase(id); }
    const std::unordered_map<uint32_t, UiTexture>& all() const { return _textures; }

private:
    uint32_t _next = 0;
    std::unordered_map<uint32_t, UiTexture> _textures;
};

// Where the renderer finds the UI: the UI module sets build (fill the list with every
// canvas's quads, sort order applied) and owns the textures; the renderer calls build once
// per rendered frame after the 3D cameras. Get it with GetOrAddModule<UiFrameBridge>().
struct UiFrameBridge : EngineModule {
    std::function<void(UiDrawList&)> build;
    UiTextureRegistry textures;
};

}  // namespace engine::ui
