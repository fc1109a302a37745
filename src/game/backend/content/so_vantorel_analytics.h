#pragma once

#include <string>
#include <vector>

#include "game/backend/json_environment.h"

namespace Brackenspire::Vantorel {

/// One analytics event as the back-end stores it. `payload` is a JSON
/// object's text ("{}" when there is nothing to add).
struct VantorelEvent {
    std::string name;
    std::string sessionId;
    std::string datetime;
    std::string os;
    std::string version;
    std::string playerId;
    std::string payload = "{}";
};

/// Uploads a batch of analytics events in one request. A failure is logged
/// and answered with false; what to send again is the caller's choice.
class SOVantorelAnalytics final : public DataAsset {
public:
    eng::Task<bool> Send(std::vector<VantorelEvent> events);

    /// The batch as the body of the upload: one JSON array.
    static std::string Body(const std::vector<VantorelEvent>& events);

    static void Describe(Schema<SOVantorelAnalytics>& schema);

private:
    SOVantorelConnector* connector = nullptr;
};

}  // namespace Brackenspire::Vantorel
