#pragma once
#include <memory>
#include <string>

#include "engine/di/Register.h"
#include "packages/analytics/EventBuffer.h"
#include "packages/analytics/EventFlusher.h"
#include "packages/analytics/IAnalyticsNetwork.h"

namespace com::velmoor::analytics {

// The social network: its SDK must finish initialising before it accepts events, so
// events tracked earlier wait in the buffer and are replayed, in order, once it has.
class FacebookAnalyticsNetworks : public IAnalyticsNetwork {
public:
    DI_INJECT(FacebookAnalyticsNetworks(std::shared_ptr<EventBuffer> buffer,
                                        std::shared_ptr<EventFlusher> flusher))
        : _buffer(std::move(buffer)), _flusher(std::move(flusher)) {}

    void Init() override { Activate(); }
    // sendBuffer is not used: the SDK sends on its own.
    void Track(const std::string& eventName, ParameterMapRef parameters, bool sendBuffer) override;
    // Receives the focus flag: activates (and retries a failed initialisation) on focus loss.
    void OnApplicationPause(bool isPaused) override;

    const EventBuffer& buffer() const { return *_buffer; }

private:
    void Activate();
    void OnInitComplete();
    void Flush();

    std::shared_ptr<EventBuffer> _buffer;
    std::shared_ptr<EventFlusher> _flusher;
};
DI_REGISTER_ORDERED(FacebookAnalyticsNetworks, 1, IAnalyticsNetwork);

}  // namespace com::velmoor::analytics
