#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Game::Environment::Areas {

// A short pop of a shipment area's look when a necessary object is delivered into it: the
// views swell and settle back, so a delivery is felt as well as heard. Only the views
// move, never the area's trigger.
class DeliveryPop : public engine::Component {
public:
    static constexpr float kSwell = 1.12f;
    static constexpr float kUp = 0.08f;    // seconds to swell
    static constexpr float kDown = 0.16f;  // seconds to settle

    std::vector<engine::Ref<engine::Transform>> views;

    void Awake() override;
    void Play();

private:
    std::vector<engine::Vector3> _restScales;  // of views, in order, as the level built them
    engine::Sequence _pop;
};

}  // namespace Game::Environment::Areas
