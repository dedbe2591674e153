#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeclaredText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::Components {

// One sound setting on a settings screen: a switch ("On" / "Off") and a volume in tenths
// with a step down and a step up. It shows what it is given and tells what the player
// asked for; the screen applies it.
class SoundSettingRow : public engine::Component {
public:
    static inline const engine::ui::DeclaredText kOnText{"On"};
    static inline const engine::ui::DeclaredText kOffText{"Off"};
    static constexpr int kSteps = 10;  // of the volume, from silent to full

    engine::Ref<engine::ui::Button> toggleButton;
    engine::Ref<engine::ui::Text> toggleLabel;
    engine::Ref<engine::ui::Button> downButton;
    engine::Ref<engine::ui::Button> upButton;
    engine::Ref<engine::ui::Text> valueLabel;          // "80%"
    engine::Color onColor{0.239f, 0.745f, 0.545f, 1};  // the switch's face when on
    engine::Color offColor{0.255f, 0.314f, 0.420f, 1};

    // With the setting the switch would turn it to.
    engine::Event<engine::OwnedBy<SoundSettingRow>, bool> OnToggle;
    // With the volume a step would set.
    engine::Event<engine::OwnedBy<SoundSettingRow>, float> OnVolume;

    void Draw(bool on, float volume);
    // volume moved by steps tenths, on the tenths, within 0..1.
    static float Stepped(float volume, int steps);

    void Start() override;
    void OnDestroy() override;

private:
    void OnToggleClick() { OnToggle.Invoke(!_on); }
    void OnDownClick() { OnVolume.Invoke(Stepped(_volume, -1)); }
    void OnUpClick() { OnVolume.Invoke(Stepped(_volume, 1)); }

    bool _on = true;
    float _volume = 1;
};

}  // namespace UI::Components
