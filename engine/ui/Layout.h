#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

// Sizes a layout group gives this element (negative: not set).
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Lines up its active children one after the other, top to bottom (vertical) or left to
// right (horizontal), each at its preferred size: a LayoutElement's, else a Text's, else its
// current size. It writes the children's anchors (top left), positions and sizes at every
// layout, before they are laid out.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Whether the group sets the children's size along that axis (else it keeps theirs).
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Whether children stretch over the free space along that axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void ArrangeChildren(const RectTransform& self);
    // The size one child asks for along each axis.
    static Vector2 PreferredSizeOf(GameObject& child);

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine::ui
