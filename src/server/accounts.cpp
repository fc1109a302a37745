/*
 * Answers requests about player accounts, weekly kill rankings and analytics events from an SQL
 * database, with JSON bodies both ways. Handlers that take a body check its form before they open
 * a transaction, and account replies are read back from the database rather than echoed from the
 * request. A save stored by `Patch` also feeds `RecordKills`, whose weekly rows the ranking
 * queries read. The tables from `CreateSchema` must exist before any of this runs. An early return
 * inside a transaction skips its `Commit`, and the handlers lean on that to refuse a change.
 */
#include "server/accounts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace vantorel {

namespace {

using Json = nlohmann::json;

// Lengths are in bytes; `kMaxExtraMembers` counts members. The refusal messages below spell out
// the first three limits as plain numbers, so a changed limit needs its messages changed with it.
constexpr size_t kMaxPublicId = 128;
constexpr size_t kMaxAlias = 64;
constexpr size_t kMaxEmail = 254;
constexpr size_t kMaxExtraMembers = 32;
constexpr size_t kMaxExtraText = 256;
// How far back from the newest id `StoreAnalytics` keeps rows: when the highest id is 20005, ids
// up to 5 are deleted.
constexpr int64_t kAnalyticsKept = 20000;

// Nothing returned means `error` holds the reply to send; on success `error` is left alone. The
// result may be any JSON value, so each caller still tests for the object or array it needs.
std::optional<Json> ParseBody(const std::string& body, Reply& error) {
    // Measured on the raw text, so a body that nests too deep is refused before a tree is built
    // from it.
    if (!NestingWithin(body, kMaxJsonDepth)) {
        error = ErrorReply(400, "the body nests too deep");
        return std::nullopt;
    }
    // The last argument turns exceptions off; broken text then comes back as a discarded value,
    // tested next.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        error = ErrorReply(400, "the body is not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

// The error body of a refused account change: a message and the member it concerns.
Reply MemberError(int status, const std::string& member, const std::string& message) {
    Json errors = Json::object();
    // The messages sit in an array under the member's name: for "alias" the body is
    // {"errors":{"alias":["..."]},"message":"..."}.
    errors[member] = Json::array({message});
    return Reply{status, Json{{"message", message}, {"errors", errors}}.dump()};
}

// `exceptId` lets a player keep the publicId they already have. `Create` passes 0, which matches
// no row since the generated ids start at 1.
bool PublicIdTaken(Database& db, const std::string& publicId, int64_t exceptId) {
    auto stmt = db.Prepare("SELECT 1 FROM players WHERE public_id = ?1 AND id <> ?2");
    stmt.Bind(1, publicId).Bind(2, exceptId);
    return stmt.Step();
}

// The save's lifetime kill count and chosen survivor, when the save carries them.
std::optional<int64_t> KillsOf(const Json& data) {
    const auto stats = data.find("Stats");
    if (stats == data.end() || !stats->is_object()) return std::nullopt;
    const auto total = stats->find("Stats");
    if (total == stats->end() || !total->is_object()) return std::nullopt;
    const auto kills = total->find("KilledEnemies");
    // Only whole numbers count: {"Stats":{"Stats":{"KilledEnemies":120}}} gives 120, while 120.5,
    // "120" or a negative number gives nothing, and `Patch` then leaves the kill records as they
    // are.
    if (kills == total->end() || !kills->is_number_integer()) return std::nullopt;
    const int64_t value = kills->get<int64_t>();
    return value < 0 ? std::nullopt : std::optional<int64_t>(value);
}

std::string CharacterOf(const Json& data) {
    const auto survivor = data.find("Survivor");
    if (survivor != data.end() && survivor->is_object()) {
        const auto selected = survivor->find("SelectedSurvivor");
        if (selected != survivor->end() && selected->is_string() && IsCleanName(selected->get<std::string>(), 32)) {
            return selected->get<std::string>();
        }
    }
    // The same name as the default of the `character` column, so a save without a usable survivor
    // looks like a player who has not saved yet.
    return "Lenny";
}

}  // namespace

// Can run at every start, since tables that exist are left alone. For the same reason a column
// changed here does not reach a database that already has the table.
void Accounts::CreateSchema(Database& db) {
    // `data` holds the save as JSON text and is NULL without one. `extra` holds the client's
    // members that have no column of their own, and `kills` the lifetime total of the latest
    // counted save.
    db.Run(
        "CREATE TABLE IF NOT EXISTS players ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " public_id TEXT NOT NULL UNIQUE,"
        " alias TEXT NOT NULL,"
        " email TEXT NOT NULL,"
        " created_at INTEGER NOT NULL,"
        " is_qa INTEGER NOT NULL DEFAULT 0,"
        " data TEXT,"
        " extra TEXT NOT NULL DEFAULT '{}',"
        " kills INTEGER NOT NULL DEFAULT 0,"
        " character TEXT NOT NULL DEFAULT 'Lenny')");
    // One row for a player and week. The week's score is not stored but worked out as `last -
    // start`, both being lifetime totals.
    db.Run(
        "CREATE TABLE IF NOT EXISTS weekly_kills ("
        " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
        " week INTEGER NOT NULL,"
        " start INTEGER NOT NULL,"
        " last INTEGER NOT NULL,"
        " PRIMARY KEY (player_id, week))");
    db.Run(
        "CREATE TABLE IF NOT EXISTS analytics ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " received_at INTEGER NOT NULL,"
        " event TEXT NOT NULL)");
}

// Returns an empty string when no player has the id; `Get` and `Delete` turn that into a 404.
std::string Accounts::PlayerJson(int64_t id) {
    auto stmt =
        db_.Prepare("SELECT id, public_id, alias, email, created_at, is_qa, data, extra FROM players WHERE id = ?1");
    stmt.Bind(1, id);
    if (!stmt.Step()) return {};
    // The extra members form the base and the columns are written over them, so a column wins
    // where both have a name.
    Json player = Json::parse(stmt.Text(7), nullptr, false);
    if (!player.is_object()) player = Json::object();
    player["id"] = stmt.Int(0);
    player["publicId"] = stmt.Text(1);
    player["alias"] = stmt.Text(2);
    player["email"] = stmt.Text(3);
    player["createdAt"] = IsoTime(stmt.Int(4));
    player["isQa"] = stmt.Int(5) != 0;
    if (!stmt.IsNull(6)) {
        Json data = Json::parse(stmt.Text(6), nullptr, false);
        // A save that does not parse is left out of the reply, as if there were none, and the rest
        // of the player is still served.
        if (!data.is_discarded()) player["data"] = std::move(data);
    }
    return player.dump();
}

bool Accounts::Exists(int64_t id) {
    auto stmt = db_.Prepare("SELECT 1 FROM players WHERE id = ?1");
    stmt.Bind(1, id);
    return stmt.Step();
}

Reply Accounts::Search(const std::string& publicId) {
    Json found = Json::array();
    // An unusable publicId is answered like an unknown one, with status 200 and an empty list. The
    // column is unique, so the list holds one player at most.
    if (IsCleanName(publicId, kMaxPublicId)) {
        auto stmt = db_.Prepare("SELECT id FROM players WHERE public_id = ?1");
        stmt.Bind(1, publicId);
        if (stmt.Step()) found.push_back(Json::parse(PlayerJson(stmt.Int(0))));
    }
    return Reply{200, Json{{"data", found}}.dump()};
}

Reply Accounts::Create(const std::string& body) {
    Reply error;
    const auto parsed = ParseBody(body, error);
    if (!parsed) return error;
    if (!parsed->is_object()) return ErrorReply(400, "the body must be a JSON object");
    const Json& in = *parsed;

    const auto publicId = in.find("publicId");
    if (publicId == in.end() || !publicId->is_string() || !IsCleanName(publicId->get<std::string>(), kMaxPublicId)) {
        return MemberError(400, "public_id", "publicId must be a text of 1 to 128 printable bytes");
    }
    // Used only when the member is absent; an alias of the wrong type or length is refused, not
    // replaced by this.
    std::string alias = "!player";
    if (const auto it = in.find("alias"); it != in.end()) {
        if (!it->is_string() || !IsCleanName(it->get<std::string>(), kMaxAlias)) {
            return MemberError(400, "alias", "alias must be a text of 1 to 64 printable bytes");
        }
        alias = it->get<std::string>();
    }
    std::string email;
    if (const auto it = in.find("email"); it != in.end()) {
        // An empty email is allowed and is tested apart from the name check, which covers the
        // texts that are not empty.
        if (!it->is_string() || (!it->get<std::string>().empty() && !IsCleanName(it->get<std::string>(), kMaxEmail))) {
            return MemberError(400, "email", "email must be a text of at most 254 printable bytes");
        }
        email = it->get<std::string>();
    }
    Json extra = Json::object();
    // These members are optional extras: one of the wrong type or too long is dropped without an
    // error, unlike alias and email above.
    for (const char* member : {"lastLoginAt", "lastUsedDevice", "countryCode"}) {
        const auto it = in.find(member);
        if (it != in.end() && it->is_string() && it->get<std::string>().size() <= kMaxExtraText) extra[member] = *it;
    }

    Transaction tx(db_);
    // Looked up inside the transaction that inserts, to answer 409 with a message; the UNIQUE
    // column still stands behind it.
    if (PublicIdTaken(db_, publicId->get<std::string>(), 0)) {
        return MemberError(409, "public_id", "a player with this publicId exists already");
    }
    auto insert =
        db_.Prepare("INSERT INTO players (public_id, alias, email, created_at, extra) VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, publicId->get<std::string>())
        .Bind(2, alias)
        .Bind(3, email)
        .Bind(4, clock_.Now())
        .Bind(5, extra.dump());
    insert.Run();
    // Has to be read before any other insert on this connection, which would replace the value.
    const int64_t id = db_.LastInsertId();
    tx.Commit();
    return Reply{201, PlayerJson(id)};
}

Reply Accounts::Get(int64_t id) {
    std::string player = PlayerJson(id);
    if (player.empty()) return ErrorReply(404, "no player has this id");
    return Reply{200, std::move(player)};
}

Reply Accounts::Patch(int64_t id, const std::string& body) {
    Reply error;
    const auto parsed = ParseBody(body, error);
    if (!parsed) return error;
    if (!parsed->is_object()) return ErrorReply(400, "the body must be a JSON object");

    // Members are applied one after another, so a refusal can come after some updates have run.
    // With {"alias":"A","publicId":5} the alias is written first, then the 400 returns without
    // `Commit`; no return in the loop may commit.
    Transaction tx(db_);
    auto row = db_.Prepare("SELECT extra FROM players WHERE id = ?1");
    row.Bind(1, id);
    if (!row.Step()) return ErrorReply(404, "no player has this id");
    Json extra = Json::parse(row.Text(0), nullptr, false);
    if (!extra.is_object()) extra = Json::object();

    for (const auto& [key, value] : parsed->items()) {
        // Skipped rather than refused, so a client may send back a player as it received it.
        if (key == "id" || key == "createdAt" || key == "isQa") continue;  // the server's own members
        if (key == "data") {
            if (value.is_null()) {
                // Removes the save alone; the kill totals and weekly rows stay as they were.
                db_.Prepare("UPDATE players SET data = NULL WHERE id = ?1").Bind(1, id).Run();
                continue;
            }
            if (!value.is_object()) return ErrorReply(400, "data must be a JSON object");
            db_.Prepare("UPDATE players SET data = ?1 WHERE id = ?2").Bind(1, value.dump()).Bind(2, id).Run();
            // Runs in this same transaction, so the save and its kill counts are committed
            // together. A save without a usable count is still stored.
            if (const auto kills = KillsOf(value)) RecordKills(id, *kills, CharacterOf(value));
        } else if (key == "alias") {
            if (!value.is_string() || !IsCleanName(value.get<std::string>(), kMaxAlias)) {
                return MemberError(400, "alias", "alias must be a text of 1 to 64 printable bytes");
            }
            db_.Prepare("UPDATE players SET alias = ?1 WHERE id = ?2")
                .Bind(1, value.get<std::string>())
                .Bind(2, id)
                .Run();
        } else if (key == "email") {
            if (!value.is_string() ||
                (!value.get<std::string>().empty() && !IsCleanName(value.get<std::string>(), kMaxEmail))) {
                return MemberError(400, "email", "email must be a text of at most 254 printable bytes");
            }
            db_.Prepare("UPDATE players SET email = ?1 WHERE id = ?2")
                .Bind(1, value.get<std::string>())
                .Bind(2, id)
                .Run();
        } else if (key == "publicId") {
            if (!value.is_string() || !IsCleanName(value.get<std::string>(), kMaxPublicId)) {
                return MemberError(400, "public_id", "publicId must be a text of 1 to 128 printable bytes");
            }
            // Passes the player's own id, so sending the unchanged publicId is no conflict.
            if (PublicIdTaken(db_, value.get<std::string>(), id)) {
                return MemberError(409, "public_id", "a player with this publicId exists already");
            }
            db_.Prepare("UPDATE players SET public_id = ?1 WHERE id = ?2")
                .Bind(1, value.get<std::string>())
                .Bind(2, id)
                .Run();
        } else {
            // Any other name lands in `extra`, merged key by key: members the request does not
            // mention stay, and a null is stored as null rather than removing the member.
            if (!IsCleanName(key, 64)) return ErrorReply(400, "a member name is empty, too long or unprintable");
            if (value.is_object() || value.is_array())
                return ErrorReply(400, "member " + key + " must be a plain value");
            if (value.is_string() && value.get<std::string>().size() > kMaxExtraText) {
                return ErrorReply(400, "member " + key + " is too long");
            }
            extra[key] = value;
            // Counted after the assignment, so replacing one of 32 members passes while adding a
            // 33rd is refused.
            if (extra.size() > kMaxExtraMembers) return ErrorReply(400, "too many members");
        }
    }
    db_.Prepare("UPDATE players SET extra = ?1 WHERE id = ?2").Bind(1, extra.dump()).Bind(2, id).Run();
    tx.Commit();
    return Reply{200, PlayerJson(id)};
}

Reply Accounts::Delete(int64_t id) {
    Transaction tx(db_);
    // Read before the row goes, because the reply shows the deleted player.
    std::string player = PlayerJson(id);
    if (player.empty()) return ErrorReply(404, "no player has this id");
    db_.Prepare("DELETE FROM players WHERE id = ?1").Bind(1, id).Run();
    tx.Commit();
    return Reply{200, std::move(player)};
}

Reply Accounts::ResetPurchases(int64_t id, bool byOperator) {
    Transaction tx(db_);
    auto found = db_.Prepare("SELECT is_qa FROM players WHERE id = ?1");
    found.Bind(1, id);
    // The missing player is tested first, so an operator too gets a 404 for an unknown id.
    if (!found.Step()) return ErrorReply(404, "no player has this id");
    // Buying everything again is a tester's tool: a client alone cannot make
    // a player one, so nobody else can undo what they bought.
    if (!byOperator && found.Int(0) == 0) return ErrorReply(403, "only a tester's purchases can be reset");
    // The save, the kills and the spent store receipts stay: a transaction
    // once used is never good for a second reward.
    db_.Prepare("DELETE FROM purchases WHERE player_id = ?1").Bind(1, id).Run();
    tx.Commit();
    return Reply{200, PlayerJson(id)};
}

// False means there is no such player; setting a flag that already has this value still returns
// true. The ranking queries read the flag when asked, so a change also applies to weeks already
// recorded.
bool Accounts::SetTester(int64_t id, bool tester) {
    Transaction tx(db_);
    auto found = db_.Prepare("SELECT 1 FROM players WHERE id = ?1");
    found.Bind(1, id);
    if (!found.Step()) return false;
    db_.Prepare("UPDATE players SET is_qa = ?1 WHERE id = ?2").Bind(1, tester ? 1 : 0).Bind(2, id).Run();
    tx.Commit();
    return true;
}

// Turns a lifetime total into a weekly score. Say the last total was 100 and this week's first
// save brings 130: the row gets start 100 and last 130, a score of 30. A later save with 150
// leaves start alone and sets last to 150, a score of 50.
void Accounts::RecordKills(int64_t id, int64_t kills, const std::string& character) {
    const int64_t week = WeekOf(clock_.Now());
    // Must be read before the final update below overwrites it, or a new week would start at the
    // new total and lose the kills of its first save.
    auto previous = db_.Prepare("SELECT kills FROM players WHERE id = ?1");
    previous.Bind(1, id);
    const int64_t before = previous.Step() ? previous.Int(0) : 0;
    // The week's first save starts its count from the last total seen before it.
    db_.Prepare("INSERT OR IGNORE INTO weekly_kills (player_id, week, start, last) VALUES (?1, ?2, ?3, ?3)")
        .Bind(1, id)
        .Bind(2, week)
        .Bind(3, before)
        .Run();
    // Sets the newest total even when it is lower than before; a score that falls to zero or below
    // then drops out of the ranking.
    db_.Prepare("UPDATE weekly_kills SET last = ?1 WHERE player_id = ?2 AND week = ?3")
        .Bind(1, kills)
        .Bind(2, id)
        .Bind(3, week)
        .Run();
    db_.Prepare("UPDATE players SET kills = ?1, character = ?2 WHERE id = ?3")
        .Bind(1, kills)
        .Bind(2, character)
        .Bind(3, id)
        .Run();
}

Reply Accounts::TopRanking(int topResults) {
    const int64_t week = WeekOf(clock_.Now());
    // Testers and scores of zero or less are left out. Equal scores are ordered by the smaller id,
    // and `PlaceOf` has to use the same rule for its places to agree with this list.
    auto stmt = db_.Prepare(
        "SELECT p.alias, p.character, w.last - w.start AS k FROM weekly_kills w JOIN players p ON p.id = w.player_id"
        " WHERE w.week = ?1 AND p.is_qa = 0 AND w.last - w.start > 0 ORDER BY k DESC, p.id ASC LIMIT ?2");
    stmt.Bind(1, week).Bind(2, topResults);
    Json top = Json::array();
    // Counts rows, so players with equal kills still get places of their own.
    int place = 0;
    while (stmt.Step()) {
        top.push_back(
            {{"place", ++place}, {"character", stmt.Text(1)}, {"alias", stmt.Text(0)}, {"kills", stmt.Int(2)}});
    }
    // `max` is the number of all ranked players, not of those listed, so its conditions must stay
    // the same as in the query above, without the limit.
    auto count = db_.Prepare(
        "SELECT COUNT(*) FROM weekly_kills w JOIN players p ON p.id = w.player_id"
        " WHERE w.week = ?1 AND p.is_qa = 0 AND w.last - w.start > 0");
    count.Bind(1, week);
    count.Step();
    return Reply{200, Json{{"top", top}, {"max", count.Int(0)}}.dump()};
}

// Returns the place and the kills of that week. Place 0 means unranked: no row, no kills, or a
// tester, whose kills are still reported.
std::pair<int64_t, int64_t> Accounts::PlaceOf(int64_t id, int weeksBack) {
    // Week keys lie seven apart: from key 700, two weeks back is 686.
    const int64_t week = WeekOf(clock_.Now()) - 7 * static_cast<int64_t>(weeksBack);
    auto mine = db_.Prepare(
        "SELECT w.last - w.start, p.is_qa FROM weekly_kills w JOIN players p ON p.id = w.player_id"
        " WHERE w.player_id = ?1 AND w.week = ?2");
    mine.Bind(1, id).Bind(2, week);
    if (!mine.Step()) return {0, 0};
    // A total that fell during the week would give a negative score, which is shown as 0.
    const int64_t kills = std::max<int64_t>(0, mine.Int(0));
    if (kills == 0 || mine.Int(1) != 0) return {0, kills};
    // Counts those ahead: more kills, or as many with a smaller id. For player 7 with 50 kills,
    // against 80, 50 by player 3 and 50 by player 9, two are ahead, so the place is 3.
    auto ahead = db_.Prepare(
        "SELECT COUNT(*) FROM weekly_kills w JOIN players p ON p.id = w.player_id"
        " WHERE w.week = ?1 AND p.is_qa = 0 AND (w.last - w.start > ?2 OR (w.last - w.start = ?2 AND p.id < ?3))");
    ahead.Bind(1, week).Bind(2, kills).Bind(3, id);
    ahead.Step();
    return {ahead.Int(0) + 1, kills};
}

Reply Accounts::PlayerRanking(int64_t id, int weeksBack) {
    // Alias and character are the present ones, even when an earlier week is asked for.
    auto player = db_.Prepare("SELECT alias, character FROM players WHERE id = ?1");
    player.Bind(1, id);
    if (!player.Step()) return ErrorReply(404, "no player has this id");
    const auto [place, kills] = PlaceOf(id, weeksBack);
    return Reply{
        200, Json{{"place", place}, {"character", player.Text(1)}, {"alias", player.Text(0)}, {"kills", kills}}.dump()};
}

Reply Accounts::StoreAnalytics(const std::string& body) {
    Reply error;
    const auto parsed = ParseBody(body, error);
    if (!parsed) return error;
    if (!parsed->is_array()) return ErrorReply(400, "the body must be a JSON array of events");
    // The whole batch is checked before the first insert, so one bad event refuses all of them.
    for (const auto& event : *parsed) {
        if (!event.is_object()) return ErrorReply(400, "every event must be a JSON object");
    }
    Transaction tx(db_);
    // Taken once, so the events of one batch share their time of receipt.
    const int64_t now = clock_.Now();
    for (const auto& event : *parsed) {
        db_.Prepare("INSERT INTO analytics (received_at, event) VALUES (?1, ?2)")
            .Bind(1, now)
            .Bind(2, event.dump())
            .Run();
    }
    // A bounded history: the oldest events go first.
    db_.Prepare("DELETE FROM analytics WHERE id <= (SELECT MAX(id) FROM analytics) - ?1").Bind(1, kAnalyticsKept).Run();
    tx.Commit();
    return Reply{200, Json{{"stored", parsed->size()}}.dump()};
}

}  // namespace vantorel
