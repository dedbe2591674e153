#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/appmetrics/AppMetricsConfig.h"
#include "sdk/appmetrics/EventParameters.h"

namespace sdk::appmetrics {

// The app-metrics SDK's scene object. The game makes it from a template and activates it
// with its API key; reported events wait in a buffer and are appended as JSON lines to
// analytics/app_metrics.jsonl in the data folder when the buffer is sent, when it reaches
// the configured batch size, and when the object goes at the end of the run.
class AppMetrica : public engine::Component {
public:
    static constexpr const char* kFileName = "app_metrics.jsonl";

    // Editor field; the batch size defaults apply without one.
    std::shared_ptr<AppMetricsConfig> config;

    // The key stays inside the SDK: it is never logged or written.
    void Activate(const std::string& apiKey);
    bool IsActivated() const { return _activated; }

    void ReportEvent(const std::string& eventName, const EventParameters& parameters);
    // Writes every buffered event now.
    void SendEventsBuffer();
    size_t BufferedCount() const { return _buffer.size(); }

    // analytics/app_metrics.jsonl in the persistent data folder.
    static std::filesystem::path EventsFile();

    void OnDestroy() override;

private:
    struct BufferedEvent {
        std::string name;
        EventParameters parameters;
        int64_t timestamp;
    };

    int32_t BatchSize() const;

    std::string _apiKey;
    bool _activated = false;
    std::vector<BufferedEvent> _buffer;
};

}  // namespace sdk::appmetrics
