#include "engine/platform/PersistentStorage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

void PersistentDataWritten() {
#if defined(__EMSCRIPTEN__)
    // The page's glue (web/shell) owns the IndexedDB side; without it (Node) there is none.
    EM_ASM({
        if (Module["lanternfallStorageWritten"]) Module["lanternfallStorageWritten"]();
    });
#endif
}

}  // namespace engine
