/*
 * Builds the error thrown when code subscribes to, unsubscribes from or fires a signal that was
 * never declared.
 */
#include "engine/di/SignalBus.h"

#include <string>

namespace engine::di {

SignalError SignalBus::Undeclared(const TypeInfo* signal, const char* action) {
    return SignalError(
        "Cannot " + std::string(action) + " signal '" + signal->name +
        "': it is not declared on this signal bus (declare it in an installer with DeclareSignal<" +
        signal->shortName + ">())");
}

}  // namespace engine::di
