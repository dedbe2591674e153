/*
 * Shows one sound setting as an on/off toggle and a volume with buttons for a step down and a step
 * up. Draw stores the state it is given and repaints the row from it, while Stepped works out the
 * volume a number of steps away. The buttons are listened to from Start to OnDestroy, and an unset
 * one is skipped.
 */
#include "game/UI/Components/SoundSettingRow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace UI::Components {

float SoundSettingRow::Stepped(float volume, int steps) {
    // Rounds to a whole step before moving, so float error does not build up over many presses. If
    // kSteps is 10, 0.34 and one step up give 3 + 1, which is 0.4. NaN counts as 0, since rounding
    // it has no defined result.
    const long tenths = std::lround((std::isnan(volume) ? 0.0f : volume) * kSteps) + steps;
    // Clamping whole steps makes the ends exactly 0 and 1, the values Draw compares with to grey
    // out a button.
    return static_cast<float>(std::clamp(tenths, 0L, static_cast<long>(kSteps))) / kSteps;
}

void SoundSettingRow::Draw(bool on, float volume) {
    _on = on;
    _volume = volume;
    if (auto* label = toggleLabel.Get()) label->SetText(on ? kOnText.str() : kOffText.str());
    if (auto* button = toggleButton.Get())
        if (auto* face = button->gameObject().GetComponent<engine::ui::Image>())
            face->color = on ? onColor : offColor;
    // Rounded to the nearest percent: 0.348 reads "35%".
    if (auto* label = valueLabel.Get()) label->SetText(fmt::format("{}%", std::lround(volume * 100)));
    // A step that would change nothing is greyed out.
    if (auto* button = downButton.Get()) button->interactable = volume > 0;
    if (auto* button = upButton.Get()) button->interactable = volume < 1;
}

void SoundSettingRow::Start() {
    if (auto* b = toggleButton.Get()) b->onClick.Subscribe(this, &SoundSettingRow::OnToggleClick);
    if (auto* b = downButton.Get()) b->onClick.Subscribe(this, &SoundSettingRow::OnDownClick);
    if (auto* b = upButton.Get()) b->onClick.Subscribe(this, &SoundSettingRow::OnUpClick);
}

void SoundSettingRow::OnDestroy() {
    // Mirrors Start, so that a button outliving the row does not keep a handler on it.
    if (auto* b = toggleButton.Get()) b->onClick.Unsubscribe(this, &SoundSettingRow::OnToggleClick);
    if (auto* b = downButton.Get()) b->onClick.Unsubscribe(this, &SoundSettingRow::OnDownClick);
    if (auto* b = upButton.Get()) b->onClick.Unsubscribe(this, &SoundSettingRow::OnUpClick);
}

namespace {
using engine::Propose;
const engine::ComponentRegistration<SoundSettingRow> kRow("SoundSettingRow", [](auto& type) {
    type.Reference("toggleButton", &SoundSettingRow::toggleButton, Propose::None);
    type.Reference("toggleLabel", &SoundSettingRow::toggleLabel, Propose::None);
    type.Reference("downButton", &SoundSettingRow::downButton, Propose::None);
    type.Reference("upButton", &SoundSettingRow::upButton, Propose::None);
    type.Reference("valueLabel", &SoundSettingRow::valueLabel, Propose::None);
    type.Field("onColor", &SoundSettingRow::onColor);
    type.Field("offColor", &SoundSettingRow::offColor);
});
}  // namespace

}  // namespace UI::Components
