#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/socialevents/EventParameters.h"
#include "sdk/socialevents/SocialEventsConfig.h"

namespace sdk::socialevents {

// The social network's app-events SDK, reached through static calls as the real one is.
// Its state belongs to the running engine. Initialisation completes on the main thread
// after the configured delay, never inside Init(); app activations and app events are
// appended as JSON lines to analytics/social_events.jsonl in the data folder.
class SocialEvents {
public:
    static constexpr const char* kFileName = "social_events.jsonl";

    static bool IsInitialized();
    // onInitComplete runs once the attempt ends, initialised or not.
    static void Init(std::function<void()> onInitComplete);
    // Throws std::logic_error before the SDK is initialised.
    static void ActivateApp();
    // Dropped with a warning before the SDK is initialised.
    static void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                            const EventParameters& parameters);

    // Behaviour for this run; without a call, assets/configs/sdk/SocialEvents.json or the
    // defaults. Tests change the returned object to drive the SDK.
    static SocialEventsConfig& Config();
    static void Configure(std::shared_ptr<SocialEventsConfig> config);

    static std::filesystem::path EventsFile();
};

// The per-engine state behind SocialEvents.
class SocialEventsSdk final : public engine::EngineModule {
public:
    explicit SocialEventsSdk(engine::Engine& engine);
    static SocialEventsSdk& Get();

    bool initialized = false;
    std::shared_ptr<SocialEventsConfig> config;

    struct PendingInit {
        double deadline;  // unscaled seconds
        std::function<void()> onComplete;
    };
    std::vector<PendingInit> pending;

private:
    void CompleteDueInits();
};

}  // namespace sdk::socialevents
