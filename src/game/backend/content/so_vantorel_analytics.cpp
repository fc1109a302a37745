/*
 * Builds analytics events, sizes them and uploads a batch as one JSON array. An event's
 * constructor fills in the platform, version and size, Body writes those stored values out, and
 * Send posts the text through the connector's environment, turning a failure into a log line and
 * false.
 */
#include "game/backend/content/so_vantorel_analytics.h"

#include "engine/core/json_array.h"
#include "game/backend/content/so_vantorel_version_checker.h"
#include "game/common/online_date_time.h"
#include "platform/device_services.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelAnalytics>();

/// The text's length in 16-bit units: one per character of the basic plane, two beyond it.
int TextUnits(std::string_view text) {
    int units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        // A UTF-8 lead byte of 0xF0 or more begins a four-byte character, which takes two units in
        // UTF-16. A plain letter, a two-byte accented one and a four-byte emoji count 1 + 1 + 2 =
        // 4.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}
}  // namespace

VantorelEvent::VantorelEvent(std::string name, std::string sessionId, std::string datetime,
                             std::optional<std::string> playerId, std::optional<std::string> payload)
    : name(std::move(name)),
      sessionId(std::move(sessionId)),
      datetime(std::move(datetime)),
      os(Platform::DeviceServices::PlatformName()),
      version(SOVantorelVersionChecker::ApplicationVersion()),
      playerId(std::move(playerId)),
      payload(std::move(payload)) {
    // Worked out last, once the other fields are set; changing one later leaves Size as it was.
    Size = SizeOf(*this);
}

VantorelEvent::VantorelEvent(std::string name, std::string sessionId, std::optional<std::string> playerId,
                             std::optional<std::string> payload)
    : VantorelEvent(std::move(name), std::move(sessionId), Drovenix::OnlineDateTime::Fallback().ToString(),
                    std::move(playerId), std::move(payload)) {}

int VantorelEvent::SizeOf(const VantorelEvent& event) {
    int units = TextUnits(event.name) + TextUnits(event.sessionId) + TextUnits(event.datetime) + TextUnits(event.os);
    if (event.playerId) units += TextUnits(*event.playerId);
    // The payload is parsed and written out again, so the spacing it came with does not affect the
    // size.
    if (event.payload) units += TextUnits(JsonDocument::Parse(*event.payload, "payload").Dump(2));
    return CHAR_SIZE * units;
}

void SOVantorelAnalytics::Describe(Schema<SOVantorelAnalytics>& schema) {
    schema.Field("connector", &SOVantorelAnalytics::connector);
}

std::string SOVantorelAnalytics::Body(const std::vector<VantorelEvent>& events) {
    return eng::JsonArrayText(events, [](JsonOut out, const VantorelEvent& event) {
        out.Member("name").String(event.name);
        out.Member("sessionId").String(event.sessionId);
        out.Member("datetime").String(event.datetime);
        out.Member("os").String(event.os);
        out.Member("version").String(event.version);
        if (event.playerId)
            out.Member("playerId").String(*event.playerId);
        else
            out.Member("playerId").Null();
        // The payload goes in as nested JSON, not as a quoted string. The parsed document is a
        // temporary that lives until the end of the statement, so its root is still there for
        // Copy.
        if (event.payload)
            out.Member("payload").Copy(JsonDocument::Parse(*event.payload, "payload").Root());
        else
            out.Member("payload").Null();
        out.Member("Size").Integer(event.Size);
    });
}

eng::Task<bool> SOVantorelAnalytics::Send(std::vector<VantorelEvent> events) {
    try {
        // Body runs inside the try as well, so a standard exception while building the text also
        // ends as false.
        co_await connector->Env().Post().Send("analytics", Body(events));
        co_return true;
    } catch (const std::exception& failure) {
        LogError("Analytics: {}", failure.what());
    }
    co_return false;
}

}  // namespace Brackenspire::Vantorel
