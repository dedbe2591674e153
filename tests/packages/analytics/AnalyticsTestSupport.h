#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/di/Context.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/analytics/AnalyticsServiceInstaller.h"
#include "sdk/appmetrics/AppMetrica.h"
#include "sdk/socialevents/SocialEvents.h"

namespace analytics_test {

using Json = nlohmann::ordered_json;

// Every line of a JSON-lines file; none when it does not exist.
inline std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    return lines;
}

inline std::vector<Json> AppMetricsLines() {
    return ReadLines(sdk::appmetrics::AppMetrica::EventsFile());
}
inline std::vector<Json> SocialLines() {
    return ReadLines(sdk::socialevents::SocialEvents::EventsFile());
}

// Event names in file order (activations show as "activateApp").
inline std::vector<std::string> Names(const std::vector<Json>& lines) {
    std::vector<std::string> names;
    for (const Json& l : lines)
        names.push_back(l.contains("event") ? l["event"].get<std::string>() : "activateApp");
    return names;
}

// The social SDK's behaviour for this run, set before anything initialises it.
inline std::shared_ptr<sdk::socialevents::SocialEventsConfig> ConfigureSocial(int delayMs,
                                                                              bool fail = false) {
    auto config = std::make_shared<sdk::socialevents::SocialEventsConfig>();
    config->initDelayMs = delayMs;
    config->failInitialization = fail;
    sdk::socialevents::SocialEvents::Configure(config);
    return config;
}

// The real installer with the real app-metrics template from the assets.
inline void AddAnalyticsModule(engine::di::ApplicationContext& app) {
    app.AddInstaller<com::velmoor::analytics::AnalyticsServiceInstaller>(
        engine::Json{{"AppmetrikaApiKey", "test-key-123"}, {"appmetrikaPrefab", "sdk/AppMetrica"}});
}

}  // namespace analytics_test
