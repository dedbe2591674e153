/*
 * Buffers reported events with the time of the report and appends them to a file, one JSON object
 * per line. ReportEvent sends once the buffer reaches the batch size, and OnDestroy sends what is
 * left. Activation only stores the key and sets a flag; reporting does not depend on either.
 */
#include "sdk/appmetrics/AppMetrica.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace sdk::appmetrics {
namespace {

const engine::ConfigRegistration<AppMetricsConfig> kConfig("AppMetricsConfig", [](auto& type) {
    type.Field("batchSize", &AppMetricsConfig::batchSize);
});
const engine::ComponentRegistration<AppMetrica> kAppMetrica("AppMetrica", [](auto& type) {
    type.Field("config", &AppMetrica::config);
});

using Json = nlohmann::ordered_json;

using eventlog::FloatJson;
using eventlog::ValueJson;

}  // namespace

std::filesystem::path AppMetrica::EventsFile() {
    return engine::Application::persistentDataPath() / "analytics" / kFileName;
}

void AppMetrica::Activate(const std::string& apiKey) {
    _apiKey = apiKey;
    _activated = true;
}

void AppMetrica::ReportEvent(const std::string& eventName, const EventParameters& parameters) {
    _buffer.push_back({eventName, parameters, engine::WallClock::UtcNowSeconds()});
    if (static_cast<int64_t>(_buffer.size()) >= BatchSize()) SendEventsBuffer();
}

void AppMetrica::SendEventsBuffer() {
    if (_buffer.empty()) return;
    const std::filesystem::path file = EventsFile();
    std::error_code ec;
    // The error code is not examined: if the folder is missing, the open below fails and the
    // stream test catches it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    for (const BufferedEvent& e : _buffer) {
        Json parameters = Json::object();
        for (const auto& [key, value] : e.parameters) parameters[key] = ValueJson(value);
        Json line = {{"event", e.name}, {"parameters", std::move(parameters)}, {"timestamp", e.timestamp}};
        out << line.dump() << '\n';
    }
    // The stream holds writes back, so a failure may surface only on this flush; testing earlier
    // could clear events that never reached the file.
    out.flush();
    if (!out) {
        // Kept for the next send: a full disk must not silently lose the batch.
        engine::Log::Error("AppMetrica: cannot write {}; {} event(s) kept for the next send", file.string(),
                           _buffer.size());
        // The buffer stays at its size, so after a failed batch of 20 the next report makes 21 and
        // tries again.
        return;
    }
    _buffer.clear();
}

void AppMetrica::OnDestroy() {
    SendEventsBuffer();
}

int32_t AppMetrica::BatchSize() const {
    const int32_t size = config ? config->batchSize : AppMetricsConfig{}.batchSize;
    // A configured 0 or -5 becomes 1, which sends on every report.
    return size < 1 ? 1 : size;
}

}  // namespace sdk::appmetrics
