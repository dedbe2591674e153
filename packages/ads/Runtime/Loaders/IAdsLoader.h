#pragma once
#include "packages/ads/Runtime/Interfaces/IDisposable.h"
#include "packages/ads/Runtime/Interfaces/IInitializable.h"

namespace com::velmoor::ads::Runtime::Loaders {

// Keeps one ad of its type loaded, retrying failed loads forever.
class IAdsLoader : public Interfaces::IInitializable, public Interfaces::IDisposable {
public:
    // True from a successful load until the next Load() or a failed load.
    virtual bool HasAds() const = 0;
    virtual void Load() = 0;
};

}  // namespace com::velmoor::ads::Runtime::Loaders
