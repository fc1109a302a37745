/*
 * Starts the performance tuner through the device services and connects its two callbacks, whose
 * handlers do nothing. Initialize is a coroutine: it waits for the end of the frame, starts the
 * tuner, logs the result and then attaches the callbacks.
 */
#include "platform/performance_telemetry.h"

#include "engine/core/log.h"
#include "platform/device_services.h"

namespace Platform {

std::string_view NameOf(TuningResult result) {
    switch (result) {
        case TuningResult::Ok:
            return "Ok";
        case TuningResult::NotSupported:
            return "NotSupported";
        case TuningResult::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enumeration, which then reads as a failure.
    return "Failed";
}

// Folds the service's yes or no into Ok or Failed; NotSupported is never returned here.
TuningResult PerformanceTuner::Start() {
    started_ = DeviceServices::StartPerformanceTuning();
    return started_ ? TuningResult::Ok : TuningResult::Failed;
}

}  // namespace Platform

namespace Drovenix::Server {

PerformanceTelemetry::PerformanceTelemetry() : tuner(std::make_unique<Platform::PerformanceTuner>()) {}

eng::Routine PerformanceTelemetry::Initialize() {
    co_await eng::EndOfFrame{};
    const Platform::TuningResult result = tuner->Start();
    eng::LogInfo("Performance tuning: the tuner started with {}", Platform::NameOf(result));
    // Both callbacks capture a bare this, so this object must outlive any call the tuner makes.
    tuner->onReceiveUploadLog = [this](const Platform::TelemetryUploadRequest& request) {
        OnReceiveUploadLog(request);
    };
    tuner->onReceiveFidelityParameters = [this](const Platform::FidelityParameters& parameters) {
        OnReceiveFidelityParameters(parameters);
    };
}

// Neither is acted on: the game sets its own frame rate and keeps no telemetry.
void PerformanceTelemetry::OnReceiveFidelityParameters(const Platform::FidelityParameters&) {}
void PerformanceTelemetry::OnReceiveUploadLog(const Platform::TelemetryUploadRequest&) {}

}  // namespace Drovenix::Server
