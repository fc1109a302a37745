/*
 * Builds the requests for player accounts and reads the replies into records. Each call goes
 * through the connector's current environment, and errors pass up to the manager. Load is a Search
 * followed by a PATCH that records the sign-in, while the other calls send one request each.
 * Request bodies are either joined as text, which lets a ready profile document go in unchanged,
 * or written through a JSON writer.
 */
#include "game/backend/so_vantorel_players.h"

#include <fmt/format.h>

#include "game/common/online_date_time.h"
#include "game/common/online_localization.h"

namespace Brackenspire::Vantorel {

using Drovenix::OnlineDateTime;
using Drovenix::OnlineLocalization;
using Drovenix::Server::JsonQuote;
using Drovenix::Server::UrlEncode;

namespace {
const bool registered = RegisterClasses<SOVantorelPlayers>();

std::string Formated(DateTime t) {
    // Pads each part to a fixed width, so 7:05:09 becomes 07:05:09; milliseconds and time zone are
    // dropped.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second());
}
}  // namespace

DateTime SOVantorelPlayers::Now() { return OnlineDateTime::Fallback(); }

std::string SOVantorelPlayers::NowFormated() { return Formated(Now()); }

std::string SOVantorelPlayers::GenerateAlias(DateTime t) {
    // The last letter runs from a to t: 123 milliseconds give 123 % 20 = 3, hence d. Two aliases
    // made in the same second differ only by it and can still be equal.
    return fmt::format("!{}{:02}{:02}{:02}{:02}{:02}{}", t.Year() % 100, t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second(), static_cast<char>('a' + t.Millisecond() % 20));
}

std::string SOVantorelPlayers::DeviceName() { return "LinuxPlayer"; }

std::string SOVantorelPlayers::LoginTouchBody(const std::string& now) {
    std::string body = "{\"lastLoginAt\":" + JsonQuote(now) + ",\"lastUsedDevice\":" + JsonQuote(DeviceName());
    // Until the localization is ready the member is left out altogether, so this request sends no
    // country.
    if (OnlineLocalization::Ready()) body += ",\"countryCode\":" + JsonQuote(OnlineLocalization::Country());
    return body + "}";
}

std::string SOVantorelPlayers::SaveBody(const std::string& data) {
    // The profile goes in without quotes and becomes a nested object: {"a":1} gives
    // {"data":{"a":1}, and so on. It must therefore be a complete JSON value already, or the whole
    // body is broken.
    return "{\"data\":" + data + ",\"lastUsedDevice\":" + JsonQuote(DeviceName()) +
           ",\"countryCode\":" + JsonQuote(OnlineLocalization::Country()) + "}";
}

eng::Task<std::optional<Player>> SOVantorelPlayers::Search(std::shared_ptr<const Auth::Identity> identity,
                                                           Progress onProgress) {
    const std::string publicId = identity->ToString();
    auto reply =
        co_await connector->Env().Get().Send("players?filter[publicId]=" + UrlEncode(publicId), std::move(onProgress));
    Players players = Players::Read(reply->Root());
    // The filter's answer is not taken on trust: only a record with exactly this public id is
    // accepted, and an empty or differing list gives none.
    for (Player& player : players.data)
        if (player.publicId == publicId) co_return std::move(player);
    co_return std::nullopt;
}

eng::Task<std::optional<Player>> SOVantorelPlayers::Load(std::shared_ptr<const Auth::Identity> identity,
                                                         Progress onProgress) {
    std::optional<Player> player = co_await Search(identity, std::move(onProgress));
    if (!player) co_return std::nullopt;
    // Awaited, so a refusal here fails the whole sign-in. The record returned is the one read
    // before this change.
    co_await connector->Env().Patch().SendText(fmt::format("players/{}", player->id), LoginTouchBody(NowFormated()));
    co_return player;
}

eng::Task<Player> SOVantorelPlayers::Create(std::shared_ptr<const Auth::Identity> identity, std::string alias,
                                            Progress onProgress) {
    eng::JsonDocument body;
    eng::JsonOut out = body.Writer();
    out.Member("publicId").String(identity->ToString());
    out.Member("alias").String(alias);
    out.Member("email").String(fmt::format("{}_{}@{}", NameOf(identity->provider), alias, mailDomain));
    out.Member("lastLoginAt").String(NowFormated());
    out.Member("lastUsedDevice").String(DeviceName());
    if (OnlineLocalization::Ready()) out.Member("countryCode").String(OnlineLocalization::Country());
    auto reply = co_await connector->Env().Post().Send("players", body.Dump(2), std::move(onProgress));
    // The record comes from the reply, which is where the new account's id is read.
    co_return Player::Read(reply->Root());
}

eng::Task<void> SOVantorelPlayers::SaveData(int userId, std::string data) {
    co_await connector->Env().Patch().SendText(fmt::format("players/{}", userId), SaveBody(data));
}

eng::Task<void> SOVantorelPlayers::ChangeAlias(int userId, std::string alias) {
    eng::JsonDocument body;
    // The PATCH names only the alias; the profile document is not part of the body.
    body.Writer().Member("alias").String(alias);
    co_await connector->Env().Patch().SendText(fmt::format("players/{}", userId), body.Dump(2));
}

eng::Task<void> SOVantorelPlayers::Delete(int userId) {
    co_await connector->Env().Delete().SendText(fmt::format("players/{}", userId));
}

eng::Task<void> SOVantorelPlayers::ResetResources(int userId) {
    co_await connector->Env().Get().SendText(fmt::format("players/{}/reset", userId));
}

void SOVantorelPlayers::Describe(Schema<SOVantorelPlayers>& schema) {
    // mailDomain has a default in the class, while connector starts as null and must be set before
    // any request.
    schema.Field("connector", &SOVantorelPlayers::connector).Field("mailDomain", &SOVantorelPlayers::mailDomain);
}

}  // namespace Brackenspire::Vantorel
