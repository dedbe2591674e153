#pragma once
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"

namespace keytest {

// A desktop key pressed in one frame and released in the next.
inline void PressKey(engine::testing::HeadlessWorld& world, const std::string& key) {
    auto& input = engine::input::InputSystem::Get();
    input.Queue(engine::input::InputEvent::Key(true, key));
    world.Step();
    input.Queue(engine::input::InputEvent::Key(false, key));
    world.Step();
}

}  // namespace keytest
