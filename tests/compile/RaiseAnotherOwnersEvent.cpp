// Built by ctest, never linked: with RAISE = 0 an event's owner raises it, which compiles;
// with 1, 2 or 3 another class tries (Invoke, the call operator, through the base list),
// which must not (tests/CMakeLists.txt, EventOwnership.*).
#include "engine/core/Event.h"

namespace {

class Door {
public:
    engine::Event<engine::OwnedBy<Door>, int> opened;
    void Open() { opened.Invoke(1); }
};

class Burglar {
public:
    void Break(Door& door) {
#if RAISE == 0
        door.Open();
#elif RAISE == 1
        door.opened.Invoke(2);
#elif RAISE == 2
        door.opened(3);
#elif RAISE == 3
        static_cast<engine::detail::EventList<int>&>(door.opened).Invoke(4);
#endif
    }
};

}  // namespace

void BreakIn() {
    Door door;
    Burglar().Break(door);
}
