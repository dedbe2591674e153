#pragma once
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Adapters/IAdsAdapter.h"
#include "packages/ads/Runtime/Initializer/IInitializer.h"

namespace com::velmoor::ads::Runtime::Initializer {

class AdapterInitializer : public IInitializer {
public:
    DI_INJECT(AdapterInitializer(Adapters::IAdsAdapter& adapter)) : _adapter(adapter) {}

    // Listens for the SDK's readiness, then starts the adapter.
    void Initialize() override;
    // Stops listening; the adapter keeps its SDK subscriptions.
    void Dispose() override;

private:
    void OnSdkInitialize(const Adapters::AdSdkInitInfo& info);

    Adapters::IAdsAdapter& _adapter;
};
DI_REGISTER(AdapterInitializer, IInitializer, Interfaces::IInitializable, Interfaces::IDisposable);

}  // namespace com::velmoor::ads::Runtime::Initializer
