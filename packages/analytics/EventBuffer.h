#pragma once
#include <vector>

#include "packages/analytics/HolderItem.h"

namespace com::velmoor::analytics {

// Events held in arrival order until their network can deliver them. Unbounded: the
// network drains it once its SDK is ready.
class EventBuffer {
public:
    std::vector<HolderItem>& Buffer() { return _buffer; }
    const std::vector<HolderItem>& Buffer() const { return _buffer; }

private:
    std::vector<HolderItem> _buffer;
};

}  // namespace com::velmoor::analytics
