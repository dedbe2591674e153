#pragma once
#include "engine/core/Event.h"
#include "packages/ads/Runtime/Interfaces/IDisposable.h"
#include "packages/ads/Runtime/Interfaces/IInitializable.h"

namespace com::velmoor::ads::Runtime::Initializer {

// Starts the SDK and tells the module when it is ready.
class IInitializer : public Interfaces::IInitializable, public Interfaces::IDisposable {
public:
    engine::Event<engine::OwnedBy<IInitializer>> OnInitialize;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace com::velmoor::ads::Runtime::Initializer
