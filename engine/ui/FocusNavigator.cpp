/*
 * Lets arrow keys and a pad move a focus among the clickable buttons of the canvas at the screen's
 * centre, and press the focused one. OnInput turns key and pad events into Move or PressFocused,
 * which both go through Focused: it updates the layout, collects the buttons in reading order and
 * replaces a focus that is no longer among them. DrawRing takes the same path without the layout
 * step. The collected list is shared and refilled on each collection, so a reference to it shows
 * the latest contents.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

Rect BoundsOf(const Button& button) {
    return button.gameObject().GetComponent<RectTransform>()->screenRect();
}

}  // namespace

FocusNavigator::FocusNavigator() {
    auto& input = input::InputSystem::Get();
    // Captures this, so the navigator must stay at the same address while the two subscriptions
    // last.
    auto handler = [this](const input::InputEvent& e) { OnInput(e); };
    _keys = ScopedConnection(input.keyEvent, input.keyEvent.Subscribe(handler));
    _pads = ScopedConnection(input.padEvent, input.padEvent.Subscribe(handler));
    _buttons.reserve(16);
}

void FocusNavigator::OnInput(const input::InputEvent& e) {
    using input::InputEventType;
    if (e.type != InputEventType::KeyDown && e.type != InputEventType::PadButtonDown) return;
    const bool pad = e.type == InputEventType::PadButtonDown;
    const std::string_view name = e.key;
    if (name == (pad ? "dpup" : "up")) Move(Direction::Up);
    if (name == (pad ? "dpdown" : "down")) Move(Direction::Down);
    if (name == (pad ? "dpleft" : "left")) Move(Direction::Left);
    if (name == (pad ? "dpright" : "right")) Move(Direction::Right);
    // The name depends on the device, so "a" presses on a pad but not on a keyboard. When nothing
    // can be focused the press is not used up and stays available to others.
    if (name == (pad ? "a" : "return") && PressFocused()) {
        // The press belongs to the window: a HUD button mapped to the same input, uncovered
        // by the window closing, must not take it as well.
        auto& input = input::InputSystem::Get();
        pad ? input.UsePadButtonDown(name) : input.UseKeyDown(name);
    }
}

const std::vector<Button*>& FocusNavigator::WindowButtons() {
    UiSystem::Get().UpdateLayout();
    return CollectButtons();
}

const std::vector<Button*>& FocusNavigator::CollectButtons() {
    _buttons.clear();
    auto& ui = UiSystem::Get();
    const Canvas* window = ui.CanvasAt({Screen::width() * 0.5f, Screen::height() * 0.5f});
    if (!window) return _buttons;
    // On this layout: laying out again would rebuild the items being walked.
    for (const UiSystem::DrawItem& item : ui.drawItems()) {
        if (item.canvas != window) continue;
        // Looks only on the graphic's own object, so a button whose object draws nothing is not
        // found. The search below keeps a button with several draw items from being listed twice.
        Button* button = item.graphic->gameObject().GetComponent<Button>();
        if (button && std::find(_buttons.begin(), _buttons.end(), button) == _buttons.end() &&
            ui.IsClickable(*button, false))
            _buttons.push_back(button);
    }
    // Reading order: rows from the top (buttons whose middles are within half the lower
    // one's height share a row), left to right within a row.
    std::sort(_buttons.begin(), _buttons.end(),
              [](Button* a, Button* b) { return BoundsOf(*a).center().y > BoundsOf(*b).center().y; });
    auto& rows = _rows;
    rows.clear();
    int row = 0;
    float rowTop = 0;
    for (size_t i = 0; i < _buttons.size(); ++i) {
        Rect r = BoundsOf(*_buttons[i]);
        // Measured from the row's first button, so small steps cannot chain into one long row.
        // With heights of 60 and middles at 500, 490 and 400, the gaps are 10 and 100 against a
        // limit of 30: the first two share row 0 and the third starts row 1.
        if (i > 0 && rowTop - r.center().y > r.height * 0.5f) ++row;
        // Here rows.back() is still the previous button, so a differing number means this one
        // opens a row. The i == 0 test must come first, as rows is then empty.
        if (i == 0 || rows.back().first != row) rowTop = r.center().y;
        rows.push_back({row, _buttons[i]});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return BoundsOf(*a.second).center().x < BoundsOf(*b.second).center().x;
    });
    for (size_t i = 0; i < rows.size(); ++i) _buttons[i] = rows[i].second;
    return _buttons;
}

Button* FocusNavigator::Focused() {
    UiSystem::Get().UpdateLayout();
    return FocusedInLayout();
}

Button* FocusNavigator::FocusedInLayout() {
    const auto& buttons = CollectButtons();
    if (buttons.empty()) return nullptr;
    Button* focused = _focused.Get();
    // Also covers the first use and a focused button that was destroyed, disabled or covered by
    // another window: the focus falls to the first button in reading order.
    if (std::find(buttons.begin(), buttons.end(), focused) == buttons.end()) {
        focused = buttons.front();
        _focused = Ref<Button>(focused);
    }
    return focused;
}

bool FocusNavigator::Move(Direction direction) {
    Button* from = Focused();
    if (!from) return false;
    const Vector2 axis = direction == Direction::Up     ? Vector2(0, 1)
                         : direction == Direction::Down ? Vector2(0, -1)
                         : direction == Direction::Left ? Vector2(-1, 0)
                                                        : Vector2(1, 0);
    const Vector2 origin = BoundsOf(*from).center();
    Button* best = nullptr;
    float bestScore = 0;
    // Focused() above has just refilled this list, so the candidates match the current layout.
    for (Button* candidate : _buttons) {
        const Vector2 d = BoundsOf(*candidate).center() - origin;
        const float along = glm::dot(d, axis);
        // Drops buttons behind or level with the focused one; a candidate must be at least one
        // pixel ahead.
        if (candidate == from || along < 1) continue;
        // Straight ahead wins over nearer but sideways.
        const float score = along + 2 * std::fabs(d.x * axis.y - d.y * axis.x);
        // The lowest score wins, with sideways distance counted twice. Moving up, a button at
        // offset (0, 100) scores 100 and beats one at (40, 50), which scores 50 + 80 = 130. On a
        // tie the earlier in reading order stays.
        if (!best || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    if (!best) return false;
    _focused = Ref<Button>(best);
    return true;
}

bool FocusNavigator::PressFocused() {
    Button* focused = Focused();
    if (!focused) return false;
    focused->Click();
    return true;
}

bool FocusNavigator::ringVisible() {
    // The device test comes first, so pointer use costs no layout or collection.
    return input::InputSystem::Get().lastDevice() != input::InputDevice::Pointer && Focused();
}

void FocusNavigator::DrawRing(UiDrawList& list) {
    // The frame was just laid out for drawing.
    if (input::InputSystem::Get().lastDevice() == input::InputDevice::Pointer) return;
    Button* focused = FocusedInLayout();
    if (!focused) return;
    Rect r = BoundsOf(*focused);
    const float thickness = std::max(2.0f, ringThickness * Screen::height());
    const float gap = ringGap * Screen::height();
    // Grows the bounds by gap plus thickness, leaving the gap clear inside the ring. For a button
    // from 100 to 300 with gap 4 and thickness 3, the outer edges are 93 and 307 and the inner
    // ones 96 and 304.
    const float x0 = r.xMin() - gap - thickness, x1 = r.xMax() + gap + thickness;
    const float y0 = r.yMin() - gap - thickness, y1 = r.yMax() + gap + thickness;
    auto quad = [&](float left, float bottom, float right, float top, UiShape shape, float param) {
        UiQuad q;
        q.corners[0] = {left, bottom};
        q.corners[1] = {left, top};
        q.corners[2] = {right, top};
        q.corners[3] = {right, bottom};
        q.color = ringColor;
        q.shape = shape;
        q.param = param;
        list.quads.push_back(q);
    };
    // Sides within a tenth of the longer one count as round: 100 x 95 does, 100 x 80 does not. The
    // ring's param is its thickness over its outer radius, so 3 pixels on a 60-pixel ring gives
    // 0.1.
    if (std::fabs(r.width - r.height) < 0.1f * std::max(r.width, r.height)) {
        // A round button gets a round ring.
        quad(x0, y0, x1, y1, UiShape::Ring, 2 * thickness / (x1 - x0));
        return;
    }
    // Top, bottom, left and right bars each span the full side, so they overlap at the corners and
    // leave no notch.
    quad(x0, y1 - thickness, x1, y1, UiShape::RoundedRectangle, thickness * 0.5f);
    quad(x0, y0, x1, y0 + thickness, UiShape::RoundedRectangle, thickness * 0.5f);
    quad(x0, y0, x0 + thickness, y1, UiShape::RoundedRectangle, thickness * 0.5f);
    quad(x1 - thickness, y0, x1, y1, UiShape::RoundedRectangle, thickness * 0.5f);
}

}  // namespace engine::ui
