#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/backend/json_environment.h"

namespace Brackenspire::Vantorel {

/// One analytics event as the back-end stores it. The payload is a JSON
/// object's text, or none.
struct VantorelEvent {
    /// Bits counted per character of the size estimate.
    static constexpr int CHAR_SIZE = 16;

    std::string name;
    std::string sessionId;
    std::string datetime;  ///< UTC, "yyyy-MM-dd HH:mm:ss".
    std::string os;
    std::string version;
    std::optional<std::string> playerId;
    std::optional<std::string> payload;
    /// The estimate the buffers are limited by, fixed when the event is made.
    int Size = 0;

    VantorelEvent() = default;
    /// Reads the platform's name and the program's version and sizes the event.
    VantorelEvent(std::string name, std::string sessionId, std::string datetime, std::optional<std::string> playerId,
                  std::optional<std::string> payload);
    /// Made now, by the trusted clock when it is ready, else the device's.
    VantorelEvent(std::string name, std::string sessionId, std::optional<std::string> playerId = std::nullopt,
                  std::optional<std::string> payload = std::nullopt);

    /// CHAR_SIZE times the 16-bit text units of the name, session, date, os,
    /// player id and the payload written indented; the version is not counted.
    static int SizeOf(const VantorelEvent& event);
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
