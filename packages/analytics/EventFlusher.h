#pragma once
#include "packages/analytics/EventBuffer.h"
#include "packages/analytics/IAnalyticsNetwork.h"

namespace com::velmoor::analytics {

// Replays buffered events through a network's own Track, in order, then empties the buffer.
class EventFlusher {
public:
    // A throwing Track propagates and leaves the buffer as it is.
    void FlushEvents(EventBuffer& buffer, IAnalyticsNetwork& network);
};

}  // namespace com::velmoor::analytics
