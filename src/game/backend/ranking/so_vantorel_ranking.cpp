/*
 * Fetches the ranking and then the player's own entries for this week and last, one request after
 * another through the connector's GET object, and decodes each reply by the schemas described
 * here.
 */
#include "game/backend/ranking/so_vantorel_ranking.h"

#include <fmt/format.h>

namespace Brackenspire::Vantorel {

namespace {
const auto registered = RegisterClass<SOVantorelRanking>("SOVantorelRanking");

template <class T>
T Read(const JsonIn& in) {
    T value;
    LoadContext context;
    Codec<T>::Read(in, value, context);
    // Work the codec put off while reading runs now, before the value is handed out.
    context.RunDeferred();
    return value;
}
}  // namespace

void SOVantorelRanking::RankingEntry::Describe(Schema<RankingEntry>& schema) {
    schema.Field("place", &RankingEntry::place)
        .Field("character", &RankingEntry::character)
        .Field("alias", &RankingEntry::alias)
        .Field("kills", &RankingEntry::kills);
}

void SOVantorelRanking::RankingData::Describe(Schema<RankingData>& schema) {
    schema.Field("top", &RankingData::top).Field("max", &RankingData::max);
}

void SOVantorelRanking::Describe(Schema<SOVantorelRanking>& schema) {
    schema.Field("connector", &SOVantorelRanking::connector)
        .Field("player", &SOVantorelRanking::player)
        .Field("topResults", &SOVantorelRanking::topResults)
        .Field("ranking", &SOVantorelRanking::ranking);
}

// Each result is stored as soon as its reply is in. If the second request fails, `ranking` is
// already new while both of the player's entries stay as they were, and the exception goes on to
// whoever awaits the task.
eng::Task<void> SOVantorelRanking::Download() {
    const auto& get = connector->Env().Get();
    auto top = co_await get.Send(fmt::format("rankings?topResults={}", topResults));
    ranking = Read<RankingData>(top->Root());
    const int id = player->Id();
    auto thisWeek = co_await get.Send(fmt::format("players/{}/rankings", id));
    playerThisWeek = Read<RankingEntry>(thisWeek->Root());
    auto lastWeek = co_await get.Send(fmt::format("players/{}/rankings?week=1", id));
    playerLastWeek = Read<RankingEntry>(lastWeek->Root());
}

}  // namespace Brackenspire::Vantorel
