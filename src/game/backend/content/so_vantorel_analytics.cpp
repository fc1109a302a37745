#include "game/backend/content/so_vantorel_analytics.h"

namespace Brackenspire::Vantorel {

namespace {
const auto registered = RegisterClass<SOVantorelAnalytics>("SOVantorelAnalytics");
}

void SOVantorelAnalytics::Describe(Schema<SOVantorelAnalytics>& schema) {
    schema.Field("connector", &SOVantorelAnalytics::connector);
}

std::string SOVantorelAnalytics::Body(const std::vector<VantorelEvent>& events) {
    JsonDocument body;
    JsonOut list = body.Writer();
    list.EmptyArray();
    for (const VantorelEvent& event : events) {
        JsonOut out = list.Append();
        out.Member("name").String(event.name);
        out.Member("sessionId").String(event.sessionId);
        out.Member("datetime").String(event.datetime);
        out.Member("os").String(event.os);
        out.Member("version").String(event.version);
        out.Member("playerId").String(event.playerId);
        const JsonDocument payload = JsonDocument::Parse(event.payload.empty() ? "{}" : event.payload, "payload");
        out.Member("payload").Copy(payload.Root());
    }
    return body.Dump();
}

eng::Task<bool> SOVantorelAnalytics::Send(std::vector<VantorelEvent> events) {
    try {
        co_await connector->Env().Post().Send("analytics", Body(events));
        co_return true;
    } catch (const std::exception& failure) {
        LogError("Analytics: {}", failure.what());
    }
    co_return false;
}

}  // namespace Brackenspire::Vantorel
