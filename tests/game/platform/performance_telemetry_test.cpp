/*
 * Runs the telemetry start-up routine on a bare component and checks the tuner's state, the logged
 * result and the attached handlers. Initialize does its work only once a frame has passed, so each
 * test starts the routine, calls Step and then looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "platform/device_services.h"
#include "platform/performance_telemetry.h"

namespace Drovenix::Server {
namespace {

// Has no behaviour of its own; it is there because a routine needs a component to run on.
class TelemetryRunner final : public eng::Component {
public:
    static void Describe(eng::Schema<TelemetryRunner>&) {}
};
const auto registeredRunner = eng::RegisterClass<TelemetryRunner>("TestTelemetryRunner");

class Telemetry : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Runtime::ResetActive();
        eng::Log::OnMessage.Add(&listener, [this](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The failure switch is static and would otherwise make the tuner fail in later tests too.
        Platform::DeviceServices::SetFailing(false);
        eng::Runtime::Shutdown();
    }
    // Searches the lines of every log level for a fragment, so the wording around it may change.
    bool Logged(std::string_view words) const {
        for (const std::string& line : lines)
            if (line.find(words) != std::string::npos) return true;
        return false;
    }
    eng::Referent listener;
    std::vector<std::string> lines;
};

TEST_F(Telemetry, InitializeStartsTheTunerAtTheFramesEndLogsItsResultAndListens) {
    PerformanceTelemetry telemetry;
    auto& runner = eng::Runtime::Active().CreateObject("Telemetry").Add<TelemetryRunner>();
    runner.StartRoutine(telemetry.Initialize());
    EXPECT_FALSE(telemetry.Tuner().Started()) << "it waits for the end of the frame";
    eng::Runtime::Step();
    EXPECT_TRUE(telemetry.Tuner().Started());
    EXPECT_TRUE(Logged("the tuner started with Ok"));
    EXPECT_TRUE(telemetry.Tuner().onReceiveFidelityParameters);
    EXPECT_TRUE(telemetry.Tuner().onReceiveUploadLog);
    // Nothing is compared afterwards: the call shows that the attached handler can take a request.
    telemetry.Tuner().onReceiveUploadLog(Platform::TelemetryUploadRequest{"frames"});
}

TEST_F(Telemetry, AFailedStartIsLoggedAndTheHandlersAreAttachedAllTheSame) {
    // Set before the frame in which the tuner tries to start; afterwards it would come too late to
    // affect the result.
    Platform::DeviceServices::SetFailing(true);
    PerformanceTelemetry telemetry;
    auto& runner = eng::Runtime::Active().CreateObject("Telemetry").Add<TelemetryRunner>();
    runner.StartRoutine(telemetry.Initialize());
    eng::Runtime::Step();
    EXPECT_FALSE(telemetry.Tuner().Started());
    EXPECT_TRUE(Logged("the tuner started with Failed"));
    EXPECT_TRUE(telemetry.Tuner().onReceiveFidelityParameters);
}

}  // namespace
}  // namespace Drovenix::Server
