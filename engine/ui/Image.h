#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType : uint8_t { Simple, Filled };

// A coloured rectangle, shape or sprite over its RectTransform. Filled images show the
// fraction fillAmount of themselves, cut horizontally, vertically or radially (360 degrees
// from fillOrigin, clockwise or not); the renderer cuts the quad, so shapes stay crisp.
class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Drawn clamped to 0..1.
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // The tweens fill and fade through these.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = amount; }
    // The sprite by name, as assets write it: a shape ("Circle", "Ring", "RoundedRectangle",
    // "Star", "Arrow", "Hand", "Coin", "Pointer", "Rectangle") or a PNG path under assets/.
    std::string SpriteName() const { return sprite.name; }
    void SetSpriteName(const std::string& name);
    float SpriteParam() const { return sprite.param; }
    void SetSpriteParam(float param) { sprite.param = param; }

    // Makes the RectTransform the sprite's pixel size (textures only).
    void SetNativeSize();

    void Populate(UiDrawList& list, const RectTransform& rt, const DrawContext& context) override;
};

}  // namespace engine::ui
