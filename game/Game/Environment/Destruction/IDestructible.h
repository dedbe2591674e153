#pragma once

namespace Game::Environment::Destruction {

// A prop that breaks when something carrying a destruction component runs into it.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    virtual void Destroy() = 0;
};

}  // namespace Game::Environment::Destruction
