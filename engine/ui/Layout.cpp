/*
 * Places a layout group's children in one row or column by writing their anchors, sizes and
 * positions. A first pass collects the participating children with their preferred sizes, a second
 * settles the sizes and the space left over, and a third walks a cursor along the main axis. The
 * same code serves both directions by indexing vectors with a main and a cross axis. The group's
 * own rectangle must be computed beforehand, and the children's afterwards.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Vector2 LayoutGroup::PreferredSizeOf(GameObject& child) {
    RectTransform& rt = RectTransformOf(child);
    Vector2 size = rt.sizeDelta;
    auto* text = child.GetComponent<Text>();
    if (text && text->enabled()) size = text->PreferredSize();
    if (auto* le = child.GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
        // Minimums come last and so win: preferred 50 with minimum 80 gives 80.
        size.x = std::max(size.x, le->minWidth);
        size.y = std::max(size.y, le->minHeight);
    }
    return size;
}

void LayoutGroup::ArrangeChildren(const RectTransform& self) {
    struct Item {
        RectTransform* rt;
        Vector2 size;
    };
    // Reused between layouts: a layout group runs every frame.
    thread_local std::vector<Item> items;
    items.clear();
    for (auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        items.push_back({&RectTransformOf(*child), PreferredSizeOf(*child)});
    }
    // Also keeps size() - 1 below from wrapping around.
    if (items.empty()) return;

    const Rect r = self.rect();
    const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const int main = _vertical ? 1 : 0, cross = 1 - main;
    const bool controlMain = _vertical ? childControlHeight : childControlWidth;
    const bool controlCross = _vertical ? childControlWidth : childControlHeight;
    const bool expandMain = _vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = _vertical ? childForceExpandWidth : childForceExpandHeight;

    float total = spacing * static_cast<float>(items.size() - 1);
    for (Item& it : items) {
        if (!controlMain) it.size[main] = it.rt->sizeDelta[main];
        if (!controlCross)
            it.size[cross] = it.rt->sizeDelta[cross];
        else if (expandCross)
            it.size[cross] = inner[cross];
        total += it.size[main];
    }
    // Inner width 300, two children of 100 and spacing 20 leave 80: expanding makes each child
    // 140, otherwise the alignment shares out the 80.
    float extra = inner[main] - total;
    if (expandMain && controlMain && extra > 0) {
        for (Item& it : items) it.size[main] += extra / static_cast<float>(items.size());
        extra = 0;
    }

    // Offsets are measured from the top-left corner, x to the right and y downwards.
    Vector2 frac = AnchorFractions(childAlignment);
    Vector2 fromStart{frac.x, 1.0f - frac.y};
    // Children that overflow start at the leading edge and run past the far one.
    float cursor = std::max(0.0f, extra) * fromStart[main];
    for (Item& it : items) {
        Vector2 offset{0, 0};
        offset[main] = cursor;
        offset[cross] = (inner[cross] - it.size[cross]) * fromStart[cross];
        RectTransform& c = *it.rt;
        // With both anchors on one point, sizeDelta is the whole size.
        c.anchorMin = c.anchorMax = {0, 1};
        c.sizeDelta = it.size;
        // The position is the pivot's, with y up: a 100 x 40 child with a centred pivot and no
        // offsets lands at (50, -20).
        c.anchoredPosition = {padding.left + offset.x + it.size.x * c.pivot.x,
                              -(padding.top + offset.y + it.size.y * (1 - c.pivot.y))};
        cursor += it.size[main] + spacing;
    }
}

}  // namespace engine::ui
