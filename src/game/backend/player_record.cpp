/*
 * Turns back-end JSON into player records, with Players::Read handing each element of a reply's
 * list to Player::Read. Text members are strict, while an `id` or `isQa` that is missing or of
 * another type keeps its default.
 */
#include "game/backend/player_record.h"

namespace Brackenspire::Vantorel {

namespace {

// Absent and null both read as an empty text; another type fails the whole record.
std::string StringOf(const eng::JsonIn& in, std::string_view key) {
    auto member = in.Find(key);
    if (!member || member->IsNull()) return {};
    if (!member->IsString()) member->Fail("a text was expected");
    return std::string(member->String());
}

}  // namespace

Player Player::Read(const eng::JsonIn& in) {
    if (!in.IsObject()) in.Fail("a player record was expected");
    Player player;
    if (auto id = in.Find("id"); id && id->IsNumber()) player.id = static_cast<int>(id->Integer());
    player.publicId = StringOf(in, "publicId");
    player.alias = StringOf(in, "alias");
    player.email = StringOf(in, "email");
    // A text that does not parse as a date leaves the default time.
    if (auto created = eng::DateTime::Parse(StringOf(in, "createdAt"))) player.createdAt = *created;
    if (auto qa = in.Find("isQa"); qa && qa->IsBool()) player.isQa = qa->Bool();
    if (auto data = in.Find("data"); data && !data->IsNull()) player.data = data->Dump();
    return player;
}

Players Players::Read(const eng::JsonIn& in) {
    Players players;
    auto data = in.Find("data");
    // No list reads as no players, without an error.
    if (!data || !data->IsArray()) return players;
    for (std::size_t i = 0; i < data->Size(); ++i) players.data.push_back(Player::Read((*data)[i]));
    return players;
}

}  // namespace Brackenspire::Vantorel
