#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

namespace Game::Common {

// Turns the trigger contacts of this object's collider into events. The collider becomes
// a trigger on the first frame, whatever the level file says.
class TriggerObserver : public engine::Component {
public:
    engine::Event<engine::OwnedBy<TriggerObserver>, engine::Collider*> OnEnter;
    engine::Event<engine::OwnedBy<TriggerObserver>, engine::Collider*> OnExit;

    // For asset checks: "" when the observer is missing or its object's layer meets the
    // listed layers and no other, else what is wrong (a sensor that meets more than what it
    // reports to pays for every pair it makes). what names the sensor in the message.
    static std::string MeetsOnly(const TriggerObserver* observer,
                                 std::initializer_list<std::string_view> layers, const char* what);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Game::Common
