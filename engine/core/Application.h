#pragma once
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/Event.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Platform facts and notifications the game reads.
class Engine;

class Application {
public:
    static const std::filesystem::path& persistentDataPath() { return s().dataPath; }
    static void SetPersistentDataPath(std::filesystem::path p) { s().dataPath = std::move(p); }
    // Resolves the data folder: --data-dir, else LANTERNFALL_DATA_DIR, else the XDG data home.
    static std::filesystem::path DefaultDataPath();

    static bool isDevelopmentBuild() { return s().development; }
    static void SetDevelopmentBuild(bool v) { s().development = v; }
    static bool isFocused() { return s().focused; }
    static bool isHeadless() { return s().headless; }
    static void SetHeadless(bool v) { s().headless = v; }

    static int targetFrameRate() { return s().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s().targetFrameRate = fps; }
    static bool vSync() { return s().vsync; }
    static void SetVSync(bool v) { s().vsync = v; }
    static bool multiTouchEnabled() { return s().multiTouch; }
    static void SetMultiTouchEnabled(bool v) { s().multiTouch = v; }

    static NetworkReachability internetReachability() { return s().reachability; }
    static void SetInternetReachability(NetworkReachability r) { s().reachability = r; }

    // Asks the engine to quit at the end of this frame (the same path as a window close).
    static void Quit() { s().quitRequested = true; }
    // The same, from a SIGINT or SIGTERM handler (async-signal-safe). Long work inside one
    // frame (loading a large save) checks quitRequested() between its steps and stops there,
    // so a quit is answered at once, not when the frame ends.
    static void QuitFromSignal() { s_quitSignalled = 1; }
    static void ForgetQuitSignalForTesting() { s_quitSignalled = 0; }
    static bool quitRequested() { return s().quitRequested || s_quitSignalled != 0; }

    // Raised by the engine when focus changes, after components got OnApplicationFocus.
    static Event<OwnedBy<Engine>, bool>& focusChanged() { return s().focusChanged; }

    // Engine side: records the new focus; the engine then notifies components.
    static void SetFocusState(bool focused) { s().focused = focused; }
    // Every fact back to its start-up value, listeners dropped (each engine starts afresh).
    static void ResetForRun() {
        auto& st = s();
        const State defaults;
        st.dataPath.clear();
        st.development = defaults.development;
        st.focused = defaults.focused;
        st.headless = defaults.headless;
        st.targetFrameRate = defaults.targetFrameRate;
        st.vsync = defaults.vsync;
        st.multiTouch = defaults.multiTouch;
        st.quitRequested = defaults.quitRequested;
        s_quitSignalled = 0;
        st.reachability = defaults.reachability;
        st.focusChanged.Clear();
    }

private:
    struct State {
        std::filesystem::path dataPath;
        bool development =
#ifdef LANTERNFALL_DEVELOPMENT_BUILD
            true;
#else
            false;
#endif
        bool focused = true;
        bool headless = false;
        int targetFrameRate = 60;
        bool vsync = true;
        bool multiTouch = false;
        bool quitRequested = false;
        NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        Event<OwnedBy<Engine>, bool> focusChanged;
    };
    static State& s() {
        static State state;
        return state;
    }
    inline static volatile std::sig_atomic_t s_quitSignalled = 0;
};

// The UTC wall clock game code reads for "now"; tests set it.
class WallClock {
public:
    // Whole seconds since 1970-01-01 UTC.
    static int64_t UtcNowSeconds();
    static void SetOverride(std::optional<int64_t> seconds) { s_override = seconds; }
    static void Advance(int64_t seconds) {
        if (s_override) *s_override += seconds;
    }

private:
    static inline std::optional<int64_t> s_override;
};

}  // namespace engine
