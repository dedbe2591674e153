#include "engine/di/SignalBus.h"

namespace engine::di {

SignalError SignalBus::Undeclared(const TypeInfo* signal, const char* action) {
    return SignalError("Cannot " + std::string(action) + " signal '" + signal->name +
                       "': it is not declared on this signal bus (declare it in an installer with DeclareSignal<" +
                       signal->shortName + ">())");
}

uint64_t SignalBus::NextId() {
    static uint64_t next = 0;
    return ++next;
}

// The list to change; copied first while a Fire holds it.
std::vector<SignalBus::Entry>& SignalBus::Mutable(Channel& channel) {
    if (!channel.entries) {
        channel.entries = std::make_shared<std::vector<Entry>>();
    } else if (channel.entries.use_count() > 1) {
        channel.entries = std::make_shared<std::vector<Entry>>(*channel.entries);
    }
    return *channel.entries;
}

}  // namespace engine::di
