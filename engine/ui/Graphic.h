#pragma once
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// What the canvas hands a graphic when it draws: the canvas groups' alpha and the clip
// rectangle of the enclosing masks (width < 0: none).
struct DrawContext {
    float alpha = 1;
    Vector4 clip{0, 0, -1, -1};
};

// The RectTransform of a UI object, added when it has none yet.
inline RectTransform& RectTransformOf(GameObject& o) {
    // RectTransform is final: an exact type match is enough, and cheaper than a cast.
    for (auto& c : o.components())
        if (typeid(*c) == typeid(RectTransform) && !c->IsDestroyRequested())
            return static_cast<RectTransform&>(*c);
    return o.AddComponent<RectTransform>();
}

// Base of everything a canvas draws (Image, Text) and hit-tests.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Whether pointer hit-tests see this graphic.
    bool raycastTarget = true;

    RectTransform& rectTransform() { return RectTransformOf(gameObject()); }

    // Colour tint of a button's state, multiplied into the drawn colour (white: none).
    const Color& tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    // The colour as drawn: colour x tint x the canvas groups' alpha.
    Color DrawnColor(float groupAlpha) const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * groupAlpha};
    }

    // Appends this graphic's quads, in screen pixels, laid out in rt.
    virtual void Populate(UiDrawList& list, const RectTransform& rt, const DrawContext& context) = 0;
    // The alpha a hit-test sees: a graphic that is fully transparent lets pointers through.
    virtual float HitAlpha() const { return color.a * _tint.a; }

    void Awake() override { RectTransformOf(gameObject()); }

protected:
    static void SetQuadCorners(UiQuad& quad, const RectTransform& rt) {
        for (int i = 0; i < 4; ++i) quad.corners[i] = rt.screenCorners()[i];
    }

private:
    Color _tint{1, 1, 1, 1};
};

// An invisible graphic that takes pointer hits over its rectangle (a joystick's touch area,
// a hot spot). It draws nothing and ignores the alpha rule of visible graphics.
class TouchArea final : public Graphic {
public:
    void Populate(UiDrawList&, const RectTransform&, const DrawContext&) override {}
    float HitAlpha() const override { return 1; }
};

}  // namespace engine::ui
