#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"

namespace Platform {

/// What the game tells a tuning service about the frames it asks for.
struct FidelityParameters {
    int targetFrameRate = 60;
};

/// One upload of frame-time telemetry, as the service reports it.
struct TelemetryUploadRequest {
    std::string summary;
};

/// The result of starting a tuner, by its name.
enum class TuningResult { Ok, NotSupported, Failed };
std::string_view NameOf(TuningResult result);

/// This device's performance tuner. The desktop has no tuning service: the
/// tuner records in the log what it is told, and reports what it would
/// upload through its two events.
class PerformanceTuner final {
public:
    TuningResult Start();
    bool Started() const { return started_; }

    std::function<void(const FidelityParameters&)> onReceiveFidelityParameters;
    std::function<void(const TelemetryUploadRequest&)> onReceiveUploadLog;

private:
    bool started_ = false;
};

}  // namespace Platform

namespace Drovenix::Server {

/// Starts the device's performance tuner and listens to it. Nothing in the
/// game starts it; a component that wants it runs `Initialize` as a routine.
class PerformanceTelemetry final {
public:
    PerformanceTelemetry();

    /// At the end of the frame: starts the tuner, logs its result by name,
    /// and attaches the two handlers whatever the result.
    eng::Routine Initialize();
    void OnReceiveFidelityParameters(const Platform::FidelityParameters& fidelity);
    void OnReceiveUploadLog(const Platform::TelemetryUploadRequest& request);

    Platform::PerformanceTuner& Tuner() { return *tuner; }

private:
    std::unique_ptr<Platform::PerformanceTuner> tuner;
};

}  // namespace Drovenix::Server
