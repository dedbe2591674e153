/*
 * Chooses an image's sprite by name and turns the image into at most one UI quad per draw, leaving
 * the cutting of a partial fill to the renderer.
 */
#include "engine/ui/Image.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine::ui {

void Image::SetSpriteName(const std::string& name) {
    // Read before sprite is replaced, so switching between shapes keeps the parameter; a loaded
    // sprite brings its own.
    float param = sprite.param;
    if (auto shape = Sprite::ShapeNamed(name))
        sprite = Sprite::Shape(*shape, param);
    else if (name.empty())
        sprite = Sprite::Shape(UiShape::Rectangle, param);
    else
        sprite = SpriteLibrary::Get().Load(name);
}

void Image::SetNativeSize() {
    // A sprite without a pixel size leaves the rectangle as it is.
    if (sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0)
        rectTransform().SetSizeWithCurrentAnchors(sprite.pixelSize);
}

void Image::Populate(UiDrawList& list, const RectTransform& rt, const DrawContext& context) {
    Color drawn = DrawnColor(context.alpha);
    bool filled = type == ImageType::Filled;
    float amount = math::Clamp01(fillAmount);
    if (drawn.a <= 0 || (filled && amount <= 0)) return;  // nothing would show
    UiQuad& q = list.quads.emplace_back();
    SetQuadCorners(q, rt);
    q.color = drawn;
    q.shape = sprite.texture ? UiShape::Sprite : sprite.shape;
    q.param = sprite.param;
    q.texture = sprite.texture;
    q.uv0 = sprite.uv0;
    q.uv1 = sprite.uv1;
    q.clip = context.clip;
    // Otherwise the quad keeps its default fill, so a Simple image ignores fillAmount.
    if (filled && fillMethod != FillMethod::None) {
        q.fill = fillMethod;
        q.fillAmount = amount;
        q.fillOrigin = fillOrigin;
        q.fillClockwise = fillClockwise;
    }
}

}  // namespace engine::ui
