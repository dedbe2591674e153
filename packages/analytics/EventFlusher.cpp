#include "packages/analytics/EventFlusher.h"

namespace com::velmoor::analytics {

void EventFlusher::FlushEvents(EventBuffer& buffer, IAnalyticsNetwork& network) {
    // The network's SDK is ready by now, so Track delivers instead of buffering again.
    auto& items = buffer.Buffer();
    for (size_t i = 0; i < items.size(); ++i) network.Track(items[i].EventName, items[i].Parameters, false);
    buffer.Buffer().clear();
}

}  // namespace com::velmoor::analytics
