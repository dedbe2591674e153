#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

namespace soundtest {

// The names of the sounds that start while it exists: what a player would hear.
struct HeardSounds {
    std::vector<std::string> names;
    engine::Lifetime listening;

    HeardSounds() {
        engine::audio::AudioSystem::Get().played.Subscribe(
            listening.Token(), [this](engine::audio::SoundId id) {
                names.push_back(engine::audio::AudioSystem::Get().Name(id));
            });
    }
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    int Count(std::string_view name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

}  // namespace soundtest
