/*
 * Starts the ads adapter and turns its readiness event into OnInitialize, on which the ad types
 * begin loading.
 */
#include "packages/ads/Runtime/Initializer/AdapterInitializer.h"

#include "engine/core/Log.h"

namespace com::velmoor::ads::Runtime::Initializer {

void AdapterInitializer::Initialize() {
    _adapter.OnSdkInitialize.Subscribe(this, &AdapterInitializer::OnSdkInitialize);
    // Comes after the subscription so that a readiness event raised during this call is heard.
    _adapter.Initialize();
}

void AdapterInitializer::Dispose() {
    _adapter.OnSdkInitialize.Unsubscribe(this, &AdapterInitializer::OnSdkInitialize);
}

void AdapterInitializer::OnSdkInitialize(const Adapters::AdSdkInitInfo&) {
    engine::Log::Info("Ads sdk is initialized!!!");
    Raise(OnInitialize);
}

}  // namespace com::velmoor::ads::Runtime::Initializer
