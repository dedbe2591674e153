#pragma once
#include <stdexcept>
#include <string>

namespace Infrastructure::Loaders {

// The level order or a level resource is unusable; the message says which and why.
class LevelLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Infrastructure::Loaders
