/*
 * Stands in for a social network's event SDK by writing activations and events to a local file,
 * one JSON object per line. Init queues a deadline, and a per-frame hook completes it later, sets
 * the shared initialised flag and runs the caller's callback. That flag gates the logging calls,
 * so they belong in or after the callback, once IsInitialized is true.
 */
#include "sdk/socialevents/SocialEvents.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk::socialevents {
namespace {

const engine::ConfigRegistration<SocialEventsConfig> kConfig("SocialEventsConfig", [](auto& type) {
    type.Field("initDelayMs", &SocialEventsConfig::initDelayMs);
    type.Field("failInitialization", &SocialEventsConfig::failInitialization);
});

using Json = nlohmann::ordered_json;

using eventlog::FloatJson;
using eventlog::ValueJson;

// Opens the file for each record, in binary so the newline stays a single byte. Folder errors are
// ignored because the open then fails and the final check reports it; the flush comes before that
// check so buffered write errors show up too. An unindented dump escapes line breaks inside
// strings, which keeps one record to a line.
void AppendLine(const Json& line) {
    const std::filesystem::path file = SocialEvents::EventsFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (!out) engine::Log::Error("Social events: cannot write {}", file.string());
}

}  // namespace

SocialEventsSdk::SocialEventsSdk(engine::Engine& engine) {
    engine.AddHook(engine::FramePhase::Tasks, [this] { CompleteDueInits(); });
    // Callbacks point into services that go at shutdown; none may run after it.
    engine.shutdown.Subscribe([this] { pending.clear(); });
}

// Throws std::logic_error without a running engine, and so do the static calls that reach the
// state through it.
SocialEventsSdk& SocialEventsSdk::Get() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) throw std::logic_error("The social events SDK needs a running engine");
    return engine->GetOrAddModule<SocialEventsSdk>(*engine);
}

void SocialEventsSdk::CompleteDueInits() {
    if (pending.empty()) return;
    const double now = engine::Time::unscaledTime();
    std::vector<PendingInit> due;
    // Due entries leave the queue before any callback runs, since a callback may call Init and add
    // to the same vector.
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->deadline <= now) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingInit& init : due) {
        // Once set, the flag stays set, even if a later attempt is configured to fail. The setting
        // is read at completion, so it can still be changed during the delay. The flag is updated
        // first so that the callback sees the result.
        initialized = initialized || !SocialEvents::Config().failInitialization;
        try {
            if (init.onComplete) init.onComplete();
        } catch (const std::exception& e) {
            engine::Log::Error("Social events: the initialisation callback threw: {}", e.what());
        }
    }
}

bool SocialEvents::IsInitialized() {
    return SocialEventsSdk::Get().initialized;
}

// Each call queues its own attempt and callback, even when already initialised. With a 250 ms
// delay, a call at 3.0 s is due at 3.25 s; a zero delay still waits for the hook.
void SocialEvents::Init(std::function<void()> onInitComplete) {
    SocialEventsSdk& sdk = SocialEventsSdk::Get();
    const double delay = Config().initDelayMs / 1000.0;
    sdk.pending.push_back({engine::Time::unscaledTime() + delay, std::move(onInitComplete)});
}

void SocialEvents::ActivateApp() {
    if (!IsInitialized())
        throw std::logic_error("ActivateApp was called before the social events SDK was initialised");
    AppendLine({{"activateApp", true}, {"timestamp", engine::WallClock::UtcNowSeconds()}});
}

void SocialEvents::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                               const EventParameters& parameters) {
    if (!IsInitialized()) {
        engine::Log::Warning("Social events: '{}' was logged before initialisation and dropped", eventName);
        return;
    }
    // Starts as an object so that an event without parameters writes {} and not null.
    Json params = Json::object();
    for (const auto& [key, value] : parameters) params[key] = ValueJson(value);
    // An absent value is written as null, so event lines have the same four keys.
    AppendLine({{"event", eventName},
                {"valueToSum", valueToSum ? FloatJson(*valueToSum) : Json(nullptr)},
                {"parameters", std::move(params)},
                {"timestamp", engine::WallClock::UtcNowSeconds()}});
}

// The first call loads and caches the settings; after a failed load the defaults are kept and the
// asset is not tried again.
SocialEventsConfig& SocialEvents::Config() {
    SocialEventsSdk& sdk = SocialEventsSdk::Get();
    if (!sdk.config) {
        try {
            sdk.config = engine::Resources::LoadConfig<SocialEventsConfig>(SocialEventsConfig::kAssetPath);
        } catch (const std::exception& e) {
            engine::Log::Error("Social events: {}; the SDK runs with its defaults", e.what());
        }
        if (!sdk.config) sdk.config = std::make_shared<SocialEventsConfig>();
    }
    return *sdk.config;
}

// Null selects the defaults without reading the asset. The initialised flag and the deadlines
// already queued stay as they are.
void SocialEvents::Configure(std::shared_ptr<SocialEventsConfig> config) {
    SocialEventsSdk::Get().config = config ? std::move(config) : std::make_shared<SocialEventsConfig>();
}

std::filesystem::path SocialEvents::EventsFile() {
    return engine::Application::persistentDataPath() / "analytics" / kFileName;
}

}  // namespace sdk::socialevents
