#pragma once
#include <stdexcept>

namespace engine::audio {

// A sound file that cannot be read: the message names the file and what is wrong with it.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::audio
