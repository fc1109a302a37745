/*
 * Turns the shop's content files into checked offers, answers list requests from them and books
 * purchases in SQLite. Load runs once in the constructor; after it the offers stay as they are,
 * and what changes per player is rows in the database. Limits, waits and "times purchased" are not
 * kept as counters but counted from the purchases table, which Record fills and Count reads. A
 * purchase goes from Buy, which opens the transaction and handles repeated requests, to BuyVirtual
 * or BuyReal, which check the rules, draw the rewards and call Record. CreateSchema must have made
 * the tables before a list or a purchase is asked for.
 */
#include "server/shop.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "server/content.h"

namespace vantorel {

namespace {

using Json = nlohmann::json;

// In seconds, the unit of the clock's times and of the "at" column.
constexpr int64_t kDay = 86400;

// The order carries meaning: RarityIndex gives the position and Gear compares positions, so a new
// rarity must go in at its rank.
const std::vector<std::string> kRarities = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythic", "Unique"};
// CheckedProduct refuses a type that is not in here, which stops the load.
const std::set<std::string> kProductTypes = {
    "Equipment", "EquipmentPart",       "Weapon",      "Gems",           "Gold",        "Exp",        "LifeToken",
    "Keys",      "EvolutionToken",      "SpecialKeys", "MissionMedal",   "QuickPatrol", "RandomEpic", "Essences",
    "Energy",    "RandomEquipmentPart", "Time",        "RandomUncommon", "RandomRare",  "Wildcard"};
// "Time" and "RankingPlace" are not balances: the first is a wait in seconds, the second a place
// in last week's ranking.
const std::set<std::string> kCurrencies = {"Gold",      "Gems",           "Keys",         "SpecialKeys",
                                           "LifeToken", "EvolutionToken", "MissionMedal", "Essences",
                                           "Energy",    "Time",           "RankingPlace"};

// The list paths under players/{id}/shops/.
const std::set<std::string> kVirtualLists = {"crates", "daily", "gold", "supplies", "rankings", "discount-lab-bonus"};
// Apart from the three discount-lab lists, which share one file, a list's name is also the name of
// its content file. A new name here or among the virtual lists shifts the entity ids that Load
// deals out.
const std::set<std::string> kRealLists = {
    "chapter-packs", "discount-lab/daily", "discount-lab/weekly", "discount-lab/monthly", "gems",
    "gems-bank",     "monthly-cards",      "starter-pack",        "weapon-offer"};
// The limit holds per offer, not per list: a player may buy two different chapter packs, but the
// same one once.
const std::set<std::string> kOnceEach = {"chapter-packs", "starter-pack", "weapon-offer"};

// Used when the content gives a product no rarity of its own. Types not named below, such as
// "Equipment" or "Wildcard", come out as Common.
std::string DefaultRarity(const std::string& type) {
    if (type == "Gold" || type == "Keys" || type == "Essences" || type == "Energy" || type == "Exp" ||
        type == "QuickPatrol" || type == "RandomRare") {
        return "Rare";
    }
    if (type == "Gems" || type == "SpecialKeys" || type == "LifeToken" || type == "EvolutionToken" ||
        type == "MissionMedal" || type == "RandomEpic") {
        return "Epic";
    }
    if (type == "RandomUncommon") return "Uncommon";
    return "Common";
}

// Position in kRarities, higher meaning rarer; -1 for an unknown name, which CheckedProduct uses
// to refuse bad content.
int RarityIndex(const std::string& rarity) {
    const auto it = std::find(kRarities.begin(), kRarities.end(), rarity);
    return it == kRarities.end() ? -1 : static_cast<int>(it - kRarities.begin());
}

// A purchase that has not happened goes out as JSON null, not as a zero time.
Json TimeOrNull(std::optional<int64_t> at) { return at ? Json(IsoTime(*at)) : Json(nullptr); }

// Gives the body as a JSON object, or nothing with the 400 reply put into error. The caller must
// return that error when the result is empty.
std::optional<Json> ParseBody(const std::string& body, Reply& error) {
    // The depth is checked on the raw text, before a tree of values is built from it.
    if (!NestingWithin(body, kMaxJsonDepth)) {
        error = ErrorReply(400, "the body nests too deep");
        return std::nullopt;
    }
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, so bad input ends in a 400 reply.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = ErrorReply(400, "the body must be a JSON object");
        return std::nullopt;
    }
    return parsed;
}

// A missing member and one of another type look the same to the caller. A number written as 3.0 is
// a float to the parser and is refused as well.
std::optional<int64_t> IntMember(const Json& in, const char* name) {
    const auto it = in.find(name);
    if (it == in.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

}  // namespace

// Holds references to the database, the clock and the accounts, so all three must outlive the
// shop.
struct Shop::Impl {
    Database& db;
    const ServerClock& clock;
    Accounts& accounts;
    std::map<std::string, Json> lists;                       // list path -> its content file
    // One map over all lists, virtual and real. It holds copies, so a later change in lists does
    // not reach it by itself.
    std::map<int64_t, std::pair<std::string, Json>> offers;  // offer id -> list path and offer
    std::map<std::string, int64_t> entityOf;                 // list path -> entity id carried by its rewards
    std::vector<std::string> weapons;
    std::vector<std::string> equipment;
    // Kinds of equipment that Gear leaves out of the pool when the rarity is below Epic.
    std::set<std::string> lowRarityExcluded;
    // Chance from 0 to 1 that Gear draws a weapon. Load overwrites this start value from
    // gear.json.
    double weaponShare = 0.35;
    // Feeds the crate, supply and random gear draws. DailyDeals has a generator of its own, so
    // looking at the day's list does not move this one.
    std::mt19937_64 random{std::random_device{}()};

    Impl(Database& d, const ServerClock& c, Accounts& a) : db(d), clock(c), accounts(a) {}

    // ---- content ----

    [[noreturn]] static void Bad(const std::string& where, const std::string& what) {
        throw std::runtime_error("shop content " + where + ": " + what);
    }

    // Gives back a product with its full set of members, so later code can read them with at().
    // For example {"type": "Gold", "amount": 500} gains rarity "Rare", rarityRange 0, special
    // false and the placeholder gear names. Members not named here are dropped.
    Json CheckedProduct(const Json& in, const std::string& where) {
        // The object test must come first: value() throws a type error on anything else, and the
        // message would then lack the place in the content.
        if (!in.is_object() || !in.value("type", Json()).is_string()) Bad(where, "a product needs a \"type\"");
        const std::string type = in["type"];
        if (!kProductTypes.count(type)) Bad(where, "unknown product type " + type);
        Json product{{"type", type},
                     {"amount", in.value("amount", 1)},
                     {"rarity", in.value("rarity", DefaultRarity(type))},
                     {"rarityRange", in.value("rarityRange", 0)},
                     {"special", in.value("special", false)},
                     {"weapon", in.value("weapon", std::string("NotNeeded"))},
                     {"equipment", in.value("equipment", std::string("StarDust_Necklace"))},
                     {"part", in.value("part", std::string("Necklace"))}};
        // Catches a misspelt rarity at load, where RarityIndex would otherwise rank it below
        // Common during a draw.
        if (RarityIndex(product["rarity"]) < 0) Bad(where, "unknown rarity");
        return product;
    }

    // Checks a price of a virtual list and keeps its type, amount and baseAmount only. For the
    // currency "Time" the amount is the number of seconds to wait between two takes.
    Json CheckedCost(const Json& in, const std::string& where) {
        if (!in.is_object() || !in.value("type", Json()).is_string() ||
            !kCurrencies.count(in["type"].get<std::string>()) || !in.value("amount", Json()).is_number_integer()) {
            Bad(where, "a cost needs a known currency \"type\" and an integer \"amount\"");
        }
        return Json{{"type", in["type"]}, {"amount", in["amount"]}, {"baseAmount", in.value("baseAmount", 0)}};
    }

    // Copies the offer into the id map. The cost and reward members must be checked and filled in
    // before this call, or the copy that purchases work from keeps the raw ones.
    void Register(const std::string& list, Json& offer, const std::string& where) {
        if (!offer.value("id", Json()).is_number_integer() || !offer.value("name", Json()).is_string()) {
            Bad(where, "an offer needs an integer \"id\" and a \"name\"");
        }
        const int64_t id = offer["id"];
        // Ids must be unique across all lists, because Count finds purchases by offer id without
        // looking at the list. emplace leaves a present entry alone and reports false, which shows
        // the duplicate.
        if (!offers.emplace(id, std::pair{list, offer}).second) Bad(where, "offer id " + std::to_string(id) + " twice");
    }

    // Reads and checks the content in one go and throws on the first error. The lists are all
    // filled before the checking loop runs over them.
    void Load(const std::filesystem::path& dir) {
        const auto load = [&](const std::string& file) {
            const auto path = dir / "shop" / file;
            try {
                // The last true lets the content files hold comments, which plain JSON forbids.
                return Json::parse(ReadContentFile(path), nullptr, true, true);
            } catch (const Json::parse_error& e) {
                // The parser's own message gives a position but no file, so the path is put in
                // front.
                throw std::runtime_error(path.string() + ": " + e.what());
            }
        };
        const Json gear = load("gear.json");
        weapons = gear.at("weapons").get<std::vector<std::string>>();
        equipment = gear.at("equipment").get<std::vector<std::string>>();
        lowRarityExcluded = gear.at("excludedBelowEpic").get<std::set<std::string>>();
        weaponShare = gear.at("weaponShare").get<double>();

        // Ids follow the sorted order of the sets: the six virtual lists get 101 (crates) to 106
        // (supplies), the nine real ones 107 (chapter-packs) to 115 (weapon-offer).
        int64_t entity = 100;
        for (const auto& list : kVirtualLists) entityOf[list] = ++entity;
        for (const auto& list : kRealLists) entityOf[list] = ++entity;

        // One file holds the three lab periods. Each is wrapped in an object with "offers", so the
        // loop below can treat it like a list from a file of its own.
        const Json labs = load("discount-lab.json");
        for (const std::string period : {"daily", "weekly", "monthly"}) {
            lists["discount-lab/" + period] = Json{{"offers", labs.at(period)}};
        }
        for (const auto& list : kVirtualLists) lists[list] = load(list + ".json");
        for (const auto& list : kRealLists) {
            // rfind with position 0 is a prefix test. The lab lists were filled above and have no
            // files of their own.
            if (list.rfind("discount-lab/", 0) != 0) lists[list] = load(list + ".json");
        }

        // Taken by reference, as the checked products and costs are written back into lists, which
        // ListOf reads.
        for (auto& [list, content] : lists) {
            const std::string where = list;
            // The whole file is one offer here, with steps in place of a list of offers.
            if (list == "discount-lab-bonus") {
                Register(list, content, where);
                for (auto& step : content.at("steps")) step["reward"] = CheckedProduct(step.at("reward"), where);
                // Register copied the content before its steps were checked, so the copy is
                // replaced by the finished one.
                offers[content["id"]].second = content;
                continue;
            }
            // Pool deals are registered whether or not they are on show today; BuyVirtual checks
            // them against the day's list.
            if (list == "daily") {
                auto& timed = content.at("timed");
                timed["cost"] = CheckedCost(timed.at("cost"), where);
                timed["reward"] = CheckedProduct(timed.at("reward"), where);
                Register(list, timed, where);
                for (auto& deal : content.at("pool")) {
                    deal["cost"] = CheckedCost(deal.at("cost"), where);
                    deal["reward"] = CheckedProduct(deal.at("reward"), where);
                    Register(list, deal, where);
                }
                continue;
            }
            for (auto& offer : content.at("offers")) {
                // A real-money cost skips CheckedCost, which would refuse a money type such as
                // "EUR" and drop the symbol.
                for (const char* member : {"cost", "reward"}) {
                    if (!offer.contains(member)) continue;
                    const bool real = kRealLists.count(list) != 0;
                    if (std::string(member) == "cost" && !real) offer[member] = CheckedCost(offer[member], where);
                    if (std::string(member) == "reward") offer[member] = CheckedProduct(offer[member], where);
                }
                if (offer.contains("costs")) {
                    for (auto& cost : offer["costs"]) cost = CheckedCost(cost, where);
                }
                // The bank's rewards are fill steps, not products; BankGems reads an amount from
                // one of them at purchase time.
                if (offer.contains("rewards") && list != "gems-bank") {
                    for (auto& reward : offer["rewards"]) reward = CheckedProduct(reward, where);
                }
                // BuyReal compares the customId with the product a receipt names, and RealCost
                // reads the cost. Checking both here keeps a gap in the content from surfacing in
                // the middle of a purchase.
                if (kRealLists.count(list)) {
                    if (!offer.value("customId", Json()).is_string()) Bad(where, "a real-money offer needs a customId");
                    if (!offer.value("cost", Json()).is_object()) Bad(where, "a real-money offer needs a cost");
                }
                Register(list, offer, where);
            }
        }
    }

    // ---- purchase records ----

    struct Tally {
        int64_t count = 0;
        // Empty when count is 0.
        std::optional<int64_t> last;
    };

    // The values index kSql in Count, so the order here and there must match.
    enum class Scope { All, Day, Week, Month };

    // Counts the player's purchases of an offer in the day, week or month of now, or over all
    // time, and gives the latest one within that same span. With a currency given, it counts only
    // what was bought with that one.
    Tally Count(int64_t player, int64_t offer, Scope scope, int64_t now, const std::string* currency = nullptr) {
        static const char* const kSql[] = {
            "SELECT COUNT(*), MAX(at) FROM purchases WHERE player_id = ?1 AND offer_id = ?2",
            "SELECT COUNT(*), MAX(at) FROM purchases WHERE player_id = ?1 AND offer_id = ?2 AND day = ?3",
            "SELECT COUNT(*), MAX(at) FROM purchases WHERE player_id = ?1 AND offer_id = ?2 AND week = ?3",
            "SELECT COUNT(*), MAX(at) FROM purchases WHERE player_id = ?1 AND offer_id = ?2 AND month = ?3",
        };
        // Only All and Day exist for a currency, so a caller that passes one must ask for one of
        // these two scopes.
        static const char* const kSqlCurrency[] = {
            "SELECT COUNT(*), MAX(at) FROM purchases WHERE player_id = ?1 AND offer_id = ?2 AND currency = ?4",
            "SELECT COUNT(*), MAX(at) FROM purchases WHERE player_id = ?1 AND offer_id = ?2 AND day = ?3 AND currency "
            "= ?4",
        };
        const int index = static_cast<int>(scope);
        auto stmt = db.Prepare(currency ? kSqlCurrency[std::min(index, 1)] : kSql[index]);
        stmt.Bind(1, player).Bind(2, offer);
        // For All the statement has no ?3, hence nothing is bound to it.
        if (scope == Scope::Day) stmt.Bind(3, DayOf(now));
        if (scope == Scope::Week) stmt.Bind(3, WeekOf(now));
        if (scope == Scope::Month) stmt.Bind(3, MonthOf(now));
        if (currency) stmt.Bind(4, *currency);
        // An aggregate without GROUP BY yields exactly one row even when nothing matches, so the
        // result of Step needs no test.
        stmt.Step();
        Tally tally{stmt.Int(0), std::nullopt};
        // MAX over no rows is NULL; read as a number it would look like a purchase at time 0.
        if (!stmt.IsNull(1)) tally.last = stmt.Int(1);
        return tally;
    }

    // Adds one purchase row. Day, week and month are worked out once and stored, so a limit is a
    // plain comparison of numbers. The tag carries what the date cannot tell: the ranking week
    // that was claimed, or the required days of a bonus step; it is 0 for the rest.
    void Record(int64_t player, const std::string& list, int64_t offer, const std::string& currency, int64_t now,
                int64_t tag = 0) {
        db.Prepare(
              "INSERT INTO purchases (player_id, list, offer_id, currency, at, day, week, month, tag)"
              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
            .Bind(1, player)
            .Bind(2, list)
            .Bind(3, offer)
            .Bind(4, currency)
            .Bind(5, now)
            .Bind(6, DayOf(now))
            .Bind(7, WeekOf(now))
            .Bind(8, MonthOf(now))
            .Bind(9, tag)
            .Run();
    }

    // ---- rolls ----

    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

    // An index from 0 to size - 1. The size must be at least 1, since 0 - 1 wraps round to the
    // largest size_t.
    size_t Pick(size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); }

    // Walks the odds and subtracts each share until the drawn number falls below zero. With Common
    // 0.7 and Rare 0.3 a draw of 0.8 leaves 0.1 after Common and -0.2 after Rare, so it gives
    // Rare. The shares are parts of 1, not of 100.
    std::string RollRarity(const Json& odds) {
        double r = Uniform();
        for (const auto& entry : odds) {
            r -= entry.at("percentage").get<double>();
            if (r < 0) return entry.at("rarity");
        }
        // Shares that add up to slightly less than 1 through rounding can leave r at or above
        // zero; the last entry takes that remainder.
        return odds.back().at("rarity");
    }

    // One concrete piece of gear of a rarity: a weapon or a piece of equipment drawn from the pools.
    Json Gear(const std::string& rarity, bool special) {
        // Starts with neutral values for the members the drawn kind does not use. The type is
        // missing on purpose, as both branches below set it.
        Json product{{"amount", 1},        {"rarity", rarity},      {"rarityRange", 0},
                     {"special", special}, {"weapon", "NotNeeded"}, {"equipment", "StarDust_Necklace"},
                     {"part", "Necklace"}};
        // A seed gives the same gear only while the draws keep their number and order: first
        // weapon or equipment, then the pick from the pool.
        if (Uniform() < weaponShare) {
            product["type"] = "Weapon";
            product["weapon"] = weapons[Pick(weapons.size())];
            product["part"] = "Weapon";
            return product;
        }
        std::vector<std::string> pool;
        for (const auto& kind : equipment) {
            // From Epic up all kinds qualify. Below it the excluded ones are left out, and the
            // content must leave at least one kind for Pick.
            if (RarityIndex(rarity) >= RarityIndex("Epic") || !lowRarityExcluded.count(kind)) pool.push_back(kind);
        }
        const std::string kind = pool[Pick(pool.size())];
        product["type"] = "Equipment";
        product["equipment"] = kind;
        // "StarDust_Necklace" gives "Necklace". Without an underscore find returns npos, npos + 1
        // wraps to 0 and the whole name becomes the part.
        product["part"] = kind.substr(kind.find('_') + 1);
        return product;
    }

    // Wraps a product in the form the replies carry: the list's entity id, the offer as resourceId
    // and the full product as dataStamp.
    Json Reward(const std::string& list, int64_t offer, const Json& product) {
        return Json{{"entityId", entityOf[list]},
                    {"resourceId", offer},
                    {"amount", product.at("amount")},
                    {"dataStamp", product}};
    }

    // Random gear rewards become concrete pieces, one reward each.
    Json Rewards(const std::string& list, int64_t offer, const Json& products) {
        Json out = Json::array();
        for (const auto& product : products) {
            const std::string type = product.at("type");
            // A RandomEpic of amount 3 becomes three rewards of amount 1. The rarity comes from
            // the product, not from the type's name, so content can pair a type with another
            // rarity. An amount of 0 yields no reward at all, which matters to callers that take
            // the first entry.
            if (type == "RandomEpic" || type == "RandomRare" || type == "RandomUncommon") {
                for (int i = 0; i < product.at("amount").get<int>(); ++i) {
                    out.push_back(Reward(list, offer, Gear(product.at("rarity"), false)));
                }
            } else {
                out.push_back(Reward(list, offer, product));
            }
        }
        return out;
    }

    // ---- lists ----

    Json Head(const Json& offer) {
        // The members that list entries share. Id and name were checked by Register; the others
        // get a default here when the content leaves them out.
        return Json{{"id", offer.at("id")},
                    {"name", offer.at("name")},
                    {"customId", offer.value("customId", std::string())},
                    {"type", offer.value("type", std::string())},
                    {"isPublished", offer.value("isPublished", true)}};
    }

    // Shows the odds as products with a percentage each. It reads the same entries as RollRarity,
    // so a change in the content reaches both the display and the draw.
    static Json Display(const Json& odds) {
        Json probabilities = Json::array();
        for (const auto& entry : odds) {
            probabilities.push_back({{"type", "Equipment"},
                                     {"amount", 1},
                                     {"rarity", entry.at("rarity")},
                                     {"rarityRange", 0},
                                     {"special", false},
                                     {"weapon", "NotNeeded"},
                                     {"equipment", "StarDust_Necklace"},
                                     {"part", "Necklace"},
                                     {"percentage", entry.at("percentage")}});
        }
        return probabilities;
    }

    // The day's deals of a player: the timed deal, then a pick from the pool that stays the same all day.
    std::vector<Json> DailyDeals(int64_t player, int64_t now) {
        const Json& content = lists["daily"];
        std::vector<Json> pool = content.at("pool").get<std::vector<Json>>();
        // The seed depends on the player and the day alone, so List and Buy work out the same
        // deals without storing them. Player 7 on day number 20000 gets 7 * 1000003 + 20000 =
        // 7020021.
        std::mt19937_64 pick(static_cast<uint64_t>(player) * 1000003u + static_cast<uint64_t>(DayOf(now)));
        // A shuffle written out by hand: the standard fixes the numbers of mt19937_64 but not what
        // std::shuffle does with them, so another library could otherwise give other deals for the
        // same day.
        for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[pick() % i]);
        // The timed deal comes first and stays there, as the sort below starts after it.
        std::vector<Json> deals{content.at("timed")};
        // When the content asks for more slots than the pool has deals, the whole pool is shown.
        const size_t count = std::min(pool.size(), content.at("slots").get<size_t>());
        deals.insert(deals.end(), pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(count));
        // The day's picks stand in the pool's order, so that a pick keeps its place all day.
        std::sort(deals.begin() + 1, deals.end(),
                  [](const Json& a, const Json& b) { return a.at("id").get<int64_t>() < b.at("id").get<int64_t>(); });
        return deals;
    }

    // Days of the current month with at least one purchase from a lab list. Two purchases on one
    // day count once, and the number starts again from 0 in a new month.
    int64_t LabDays(int64_t player, int64_t now) {
        auto stmt = db.Prepare(
            "SELECT COUNT(DISTINCT day) FROM purchases WHERE player_id = ?1 AND month = ?2 AND list IN"
            " ('discount-lab/daily', 'discount-lab/weekly', 'discount-lab/monthly')");
        stmt.Bind(1, player).Bind(2, MonthOf(now));
        stmt.Step();
        return stmt.Int(0);
    }

    // The ranking tier a place earns: the first whose last place it reaches.
    std::optional<int64_t> TierFor(int64_t place) {
        // Places count from 1, so anything lower means that the player has none. The tiers must
        // stand in rising order of lastPlace: with 1, 10 and 100, place 7 fails the first and
        // earns the second.
        if (place < 1) return std::nullopt;
        for (const auto& offer : lists["rankings"].at("offers")) {
            if (place <= offer.at("lastPlace").get<int64_t>()) return offer.at("id").get<int64_t>();
        }
        // A place behind the last tier earns nothing.
        return std::nullopt;
    }

    // When the reward for that ranking week was claimed. The week is looked up in the tag, because
    // the row's own week column holds the week in which the claim was made.
    std::optional<int64_t> RankingClaim(int64_t player, int64_t week) {
        auto stmt = db.Prepare("SELECT MAX(at) FROM purchases WHERE player_id = ?1 AND list = 'rankings' AND tag = ?2");
        stmt.Bind(1, player).Bind(2, week);
        if (stmt.Step() && !stmt.IsNull(0)) return stmt.Int(0);
        return std::nullopt;
    }

    // Whatever is not daily or weekly counts as monthly, so only lab lists may be passed in.
    Scope LabScope(const std::string& list) {
        if (list == "discount-lab/daily") return Scope::Day;
        if (list == "discount-lab/weekly") return Scope::Week;
        return Scope::Month;
    }

    // What a real-money offer costs the player now: a running monthly card is claimed for nothing.
    Json RealCost(int64_t player, const std::string& list, const Json& offer, int64_t now) {
        // Fills the gaps in the content's cost: euros by default, and a baseAmount equal to the
        // amount.
        const Json& cost = offer.at("cost");
        Json out{{"type", cost.value("type", std::string("EUR"))},
                 {"symbol", cost.value("symbol", std::string("\u20ac"))},
                 {"amount", cost.value("amount", 0)},
                 {"baseAmount", cost.value("baseAmount", cost.value("amount", 0))}};
        // Only the amount drops to 0; baseAmount keeps the regular price. BuyReal relies on the 0
        // to accept a claim without a receipt.
        if (list == "monthly-cards" && CardRunsUntil(player, offer, now) > now) out["amount"] = 0;
        return out;
    }

    // The second at which the player's card ends, or 0 when none was bought. Only "Buy" rows
    // count, so daily claims do not prolong it: a 30-day card ends 30 * 86400 = 2592000 seconds
    // after its purchase.
    int64_t CardRunsUntil(int64_t player, const Json& offer, int64_t now) {
        static const std::string kBuy = "Buy";
        const Tally bought = Count(player, offer.at("id"), Scope::All, now, &kBuy);
        if (!bought.last) return 0;
        return *bought.last + offer.value("days", 30) * kDay;
    }

    // Builds the JSON of one list as this player sees it at now. Nothing is written. weeksBack
    // matters to the rankings alone.
    Json ListOf(int64_t player, const std::string& list, int weeksBack, int64_t now) {
        Json out = Json::array();
        const Json& content = lists.at(list);
        if (list == "discount-lab-bonus") {
            Json record = Head(content);
            record["days"] = LabDays(player, now);
            Json steps = Json::array();
            for (const auto& step : content.at("steps")) {
                auto claimed = db.Prepare(
                    "SELECT 1 FROM purchases WHERE player_id = ?1 AND list = 'discount-lab-bonus' AND month = ?2"
                    " AND tag = ?3");
                // The tag holds the step's required days and the month bounds the search, so a
                // step opens again in the next month.
                claimed.Bind(1, player).Bind(2, MonthOf(now)).Bind(3, step.at("requiredDays").get<int64_t>());
                steps.push_back({{"requiredDays", step.at("requiredDays")},
                                 {"claimed", claimed.Step()},
                                 {"reward", step.at("reward")}});
            }
            record["rewards"] = steps;
            return record;  // this list is one object, not an array
        }
        if (list == "daily") {
            for (const auto& deal : DailyDeals(player, now)) {
                // Counted by day, so yesterday's takes do not show on a deal that comes up again.
                const Tally today = Count(player, deal.at("id"), Scope::Day, now);
                Json record = Head(deal);
                record["timesPurchased"] = today.count;
                record["lastPurchase"] = TimeOrNull(today.last);
                record["cost"] = deal.at("cost");
                record["reward"] = deal.at("reward");
                out.push_back(record);
            }
            return out;
        }
        // Weeks are numbered in days, so one week back is 7 less.
        const int64_t rankedWeek = WeekOf(now) - 7 * static_cast<int64_t>(weeksBack);
        std::optional<int64_t> earned;
        std::optional<int64_t> claimedAt;
        // Worked out once before the loop, since place and claim are the same for all tiers.
        if (list == "rankings") {
            earned = TierFor(accounts.PlaceOf(player, weeksBack).first);
            claimedAt = RankingClaim(player, rankedWeek);
        }
        for (const auto& offer : content.at("offers")) {
            const int64_t id = offer.at("id");
            Json record = Head(offer);
            const Tally all = Count(player, id, Scope::All, now);
            if (list == "crates") {
                Json costs = Json::array();
                for (const auto& cost : offer.at("costs")) {
                    const std::string currency = cost.at("type");
                    // Counted per currency: a client needs the last "Time" purchase to show the
                    // wait, and a crate paid with gems must not restart it.
                    const Tally paid = Count(player, id, Scope::All, now, &currency);
                    Json timed = cost;
                    timed["timesPurchased"] = paid.count;
                    timed["lastPurchase"] = TimeOrNull(paid.last);
                    costs.push_back(timed);
                }
                record["costs"] = costs;
                record["rewards"] = offer.value("rewards", Json::array());
                record["claimProbability"] = Display(offer.at("odds"));
                record["timesPurchased"] = all.count;
            } else if (list == "supplies") {
                record["timesPurchased"] = all.count;
                record["lastPurchase"] = TimeOrNull(all.last);
                Json costs = Json::array();
                for (const auto& cost : offer.at("costs"))
                    costs.push_back({{"type", cost.at("type")}, {"amount", cost.at("amount")}});
                record["costs"] = costs;
                record["rewards"] = offer.value("rewards", Json::array());
                record["claimProbability"] = Display(offer.at("odds"));
            } else if (list == "gold") {
                // A copy, because the price shown may differ from the one in the content.
                Json cost = offer.at("cost");
                Tally shown = all;
                if (offer.value("adFreeTakes", 0) > 0) {
                    // With adFreeTakes the count is for today only. At adFreeTakes 1 and a price
                    // of 100, the first look of the day shows amount 0 with baseAmount 100; after
                    // one take the content's own price is back.
                    shown = Count(player, id, Scope::Day, now);
                    if (shown.count < offer["adFreeTakes"].get<int64_t>()) {
                        // Must come before the amount is cleared, or the regular price would be
                        // lost.
                        cost["baseAmount"] = cost["amount"];
                        cost["amount"] = 0;
                    }
                }
                record["timesPurchased"] = shown.count;
                record["lastPurchase"] = TimeOrNull(shown.last);
                record["cost"] = cost;
                record["reward"] = offer.at("reward");
            } else if (list == "rankings") {
                // Only last week's reward can be claimed, in line with BuyVirtual. An empty earned
                // compares unequal to any id, so a player without a tier sees false throughout.
                const bool claimable = weeksBack == 1 && earned == id && !claimedAt;
                record["lastPurchase"] = TimeOrNull(earned == id ? claimedAt : std::nullopt);
                record["canClaim"] = claimable;
                record["cost"] = {{"type", "RankingPlace"}, {"amount", offer.at("lastPlace")}, {"baseAmount", 0}};
                record["rewards"] = offer.at("rewards");
            } else {
                // Real money.
                Tally shown = all;
                // A lab offer counts within its own day, week or month, the span in which BuyReal
                // sells it once.
                if (list.rfind("discount-lab/", 0) == 0) shown = Count(player, id, LabScope(list), now);
                record["timesPurchased"] = shown.count;
                // For lab offers the last purchase is taken over all time, so timesPurchased can
                // be 0 beside a date from an earlier period.
                record["lastPurchase"] = TimeOrNull(list.rfind("discount-lab/", 0) == 0 ? all.last : shown.last);
                record["cost"] = RealCost(player, list, offer, now);
                if (offer.contains("reward")) record["reward"] = offer["reward"];
                if (offer.contains("rewards")) record["rewards"] = offer["rewards"];
                if (list == "monthly-cards") {
                    const int64_t until = CardRunsUntil(player, offer, now);
                    // The end of the latest card, also when it has passed already; null when the
                    // player never bought one.
                    record["availableAt"] = TimeOrNull(until > 0 ? std::optional<int64_t>(until) : std::nullopt);
                }
                if (list == "weapon-offer") record["canClaim"] = all.count == 0;
            }
            out.push_back(record);
        }
        return out;
    }

    // ---- purchases ----

    const Json* OfferIn(const std::string& list, const Json& body, int64_t& id, Reply& error) {
        // Finds the offer a body names, or returns null with the reply to send in error. The
        // pointer leads into offers, which does not change after Load.
        const auto productId = IntMember(body, "productId");
        if (!productId) {
            error = ErrorReply(400, "productId must be an integer");
            return nullptr;
        }
        const auto it = offers.find(*productId);
        // An id from another list counts as unknown here, as each list's rules expect members that
        // other offers may lack.
        if (it == offers.end() || it->second.first != list) {
            error = ErrorReply(404, "this list has no offer with this productId");
            return nullptr;
        }
        id = *productId;
        return &it->second.second;
    }

    // Sells an offer of a virtual list. The checks of a branch stand before its first Record, so a
    // refusal has written nothing. The caller has checked the list name, and what no branch takes
    // is the bonus track at the end.
    Reply BuyVirtual(int64_t player, const std::string& list, const Json& body, int64_t now) {
        Reply error;
        int64_t id = 0;
        const Json* found = OfferIn(list, body, id, error);
        if (!found) return error;
        const Json& offer = *found;

        if (list == "crates") {
            const auto currency = body.find("currency");
            if (currency == body.end() || !currency->is_string()) return ErrorReply(400, "currency must be a name");
            const Json* cost = nullptr;
            for (const auto& c : offer.at("costs")) {
                if (c.at("type") == *currency) cost = &c;
            }
            if (!cost) return ErrorReply(400, "this crate is not sold for that currency");
            const std::string name = *currency;
            // Here the price is patience: the amount is the seconds since the last take in this
            // same currency. At 86400 a second try after an hour is refused and one after a full
            // day goes through. A first take has nothing to wait for.
            if (name == "Time") {
                const Tally waited = Count(player, id, Scope::All, now, &name);
                if (waited.last && now - *waited.last < cost->at("amount").get<int64_t>()) {
                    return ErrorReply(409, "this crate is not ready yet");
                }
            }
            // Recorded before counting, so the total includes this crate: with nine bought before,
            // it is 10 and the guaranteed rarity applies. All currencies count towards it.
            Record(player, list, id, name, now);
            const int64_t total = Count(player, id, Scope::All, now).count;
            const std::string rarity =
                total % 10 == 0 ? offer.at("tenthRarity").get<std::string>() : RollRarity(offer.at("odds"));
            return Reply{200, Reward(list, id, Gear(rarity, false)).dump()};
        }
        if (list == "supplies") {
            const auto index = IntMember(body, "costIndex");
            const Json& costs = offer.at("costs");
            // Checked as a signed number before the casts below, where a negative index would turn
            // into a huge one.
            if (!index || *index < 0 || *index >= static_cast<int64_t>(costs.size())) {
                return ErrorReply(400, "costIndex must name one of the offer's prices");
            }
            // The draws stand in the same order as the costs: entry i says how many pieces price i
            // buys.
            const int64_t draws = offer.at("draws").at(static_cast<size_t>(*index));
            Json rewards = Json::array();
            for (int64_t i = 0; i < draws; ++i) {
                // One row per draw, so the total rises by one each time and a guarantee can fall
                // inside a bundle. Ten draws after 45 run from 46 to 55, and the one at 50 is hit.
                Record(player, list, id, costs.at(static_cast<size_t>(*index)).at("type"), now);
                const int64_t total = Count(player, id, Scope::All, now).count;
                // 50 is a multiple of 10 too, so a special piece also has the guaranteed rarity.
                const bool special = total % 50 == 0;
                const std::string rarity =
                    total % 10 == 0 ? offer.at("tenthRarity").get<std::string>() : RollRarity(offer.at("odds"));
                rewards.push_back(Reward(list, id, Gear(rarity, special)));
            }
            return Reply{200, rewards.dump()};
        }
        if (list == "daily") {
            // Worked out afresh for now, so a deal from a list fetched before midnight may no
            // longer be on it.
            const auto deals = DailyDeals(player, now);
            const bool listed =
                std::any_of(deals.begin(), deals.end(), [&](const Json& d) { return d.at("id") == id; });
            if (!listed) return ErrorReply(409, "this deal is not on today's list");
            const Tally today = Count(player, id, Scope::Day, now);
            const Json& cost = offer.at("cost");
            // The timed deal can be taken several times a day, three unless the content says
            // otherwise, with a wait in between. The count and the last take cover today only, so
            // the first take of a day needs no wait.
            if (cost.at("type") == "Time") {
                if (today.count >= lists["daily"].at("timed").value("takes", 3)) {
                    return ErrorReply(409, "this deal is taken for today");
                }
                if (today.last && now - *today.last < cost.at("amount").get<int64_t>()) {
                    return ErrorReply(409, "this deal is not ready yet");
                }
            } else if (today.count > 0) {
                return ErrorReply(409, "this deal is taken for today");
            }
            Record(player, list, id, cost.at("type"), now);
            return Reply{200, Rewards(list, id, Json::array({offer.at("reward")})).at(0).dump()};
        }
        if (list == "gold") {
            // These rows are also what ListOf counts for the takes of the day.
            Record(player, list, id, "Gems", now);
            return Reply{200, Rewards(list, id, Json::array({offer.at("reward")})).at(0).dump()};
        }
        if (list == "rankings") {
            const int64_t lastWeek = WeekOf(now) - 7;
            // One week back, the same place from which ListOf works out canClaim.
            const auto earned = TierFor(accounts.PlaceOf(player, 1).first);
            if (earned != id) return ErrorReply(409, "last week's place does not earn this reward");
            if (RankingClaim(player, lastWeek)) return ErrorReply(409, "last week's reward is claimed already");
            // The tag names the week the reward belongs to; RankingClaim looks for it there and so
            // blocks a second claim.
            Record(player, list, id, "RankingPlace", now, lastWeek);
            return Reply{200, Rewards(list, id, offer.at("rewards")).dump()};
        }
        // The discount-lab bonus track.
        const auto required = IntMember(body, "requiredDays");
        if (!required) return ErrorReply(400, "requiredDays must be an integer");
        const Json* step = nullptr;
        for (const auto& s : offer.at("steps")) {
            if (s.at("requiredDays") == *required) step = &s;
        }
        if (!step) return ErrorReply(404, "the bonus track has no step at these days");
        // Reaching a step does not use up days: with five lab days the steps at 3 and at 5 are
        // both open.
        if (LabDays(player, now) < *required) return ErrorReply(409, "not enough days with a lab purchase yet");
        auto claimed = db.Prepare(
            "SELECT 1 FROM purchases WHERE player_id = ?1 AND list = 'discount-lab-bonus' AND month = ?2 AND tag = ?3");
        claimed.Bind(1, player).Bind(2, MonthOf(now)).Bind(3, *required);
        if (claimed.Step()) return ErrorReply(409, "this step is claimed already");
        // The tag must be the required days, since both the check above and the list look for the
        // claim by it.
        Record(player, list, id, "Time", now, *required);
        return Reply{200, Rewards(list, id, Json::array({step->at("reward")})).dump()};
    }

    // The product a receipt was issued for: its payload names it as "productId", either in the payload
    // text read as JSON or in the "json" object of an object payload.
    static std::optional<std::string> ReceiptProduct(const Json& receipt) {
        // An empty result stands for any payload that names no product; BuyReal then finds it
        // unequal to the customId and refuses.
        const auto payload = receipt.find("payload");
        if (payload == receipt.end()) return std::nullopt;
        Json data;
        if (payload->is_string()) {
            const std::string text = *payload;
            // This text is a JSON document of its own inside a string, so it needs its own depth
            // check before parsing.
            if (!NestingWithin(text, kMaxJsonDepth)) return std::nullopt;
            data = Json::parse(text, nullptr, false);
        } else if (payload->is_object()) {
            data = payload->value("json", Json());
        }
        if (!data.is_object() || !data.value("productId", Json()).is_string()) return std::nullopt;
        return data["productId"].get<std::string>();
    }

    // Sells or claims an offer of a real-money list. A known transaction is answered first, then
    // come the limits, the reward and the purchase row, and last the receipt with the reply it
    // earned.
    Reply BuyReal(int64_t player, const std::string& list, const Json& body, int64_t now) {
        Reply error;
        int64_t id = 0;
        const Json* found = OfferIn(list, body, id, error);
        if (!found) return error;
        const Json& offer = *found;
        const auto receipt = body.find("receipt");
        if (receipt == body.end() || !receipt->is_object()) return ErrorReply(400, "receipt must be a JSON object");
        const int64_t price = RealCost(player, list, offer, now).at("amount");

        std::string transaction;
        // A receipt that says it is not required passes only at price 0, as for the daily claim of
        // a running card. The transaction then stays empty and no receipt row is written.
        if (receipt->contains("required") && receipt->at("required") == false) {
            if (price != 0) return ErrorReply(402, "this offer needs a store receipt");
        } else {
            const auto store = receipt->find("store");
            const auto tid = receipt->find("transactionId");
            if (store == receipt->end() || !store->is_string() || store->get<std::string>().empty() ||
                tid == receipt->end() || !tid->is_string() || !IsCleanName(tid->get<std::string>(), 256)) {
                return ErrorReply(400, "a receipt needs a store and a transactionId");
            }
            // The left side may be empty, and an empty optional is unequal to any string.
            if (ReceiptProduct(*receipt) != offer.at("customId").get<std::string>()) {
                return ErrorReply(400, "the receipt is not for this product");
            }
            transaction = *tid;
            // Must run before the limits below. A client that repeats a paid purchase gets its
            // first reply again; after the limits a starter pack would answer "sold once only" to
            // the one who just bought it.
            auto seen = db.Prepare("SELECT player_id, offer_id, reply FROM receipts WHERE transaction_id = ?1");
            seen.Bind(1, transaction);
            if (seen.Step()) {
                if (seen.Int(0) != player || seen.Int(1) != id)
                    return ErrorReply(409, "this transaction was used already");
                return Reply{200, seen.Text(2)};
            }
        }

        const Tally all = Count(player, id, Scope::All, now);
        // Monthly cards replace this by "Buy" or "Claim", which lets CardRunsUntil tell a purchase
        // from a daily claim.
        std::string currency = "Money";
        Json reply;
        if (kOnceEach.count(list) && all.count > 0) return ErrorReply(409, "this offer is sold once only");
        if (list.rfind("discount-lab/", 0) == 0) {
            if (Count(player, id, LabScope(list), now).count > 0)
                return ErrorReply(409, "this lab offer is taken for now");
            reply = Rewards(list, id, offer.at("rewards"));
        } else if (list == "monthly-cards") {
            const Json& rewards = offer.at("rewards");
            // A running card gives one reward a day, and the purchase itself counts as that day's.
            // Bought on day 100, it refuses a claim on day 100 and pays from day 101 on. Days left
            // out are not made up.
            if (CardRunsUntil(player, offer, now) > now) {
                if (all.last && DayOf(*all.last) >= DayOf(now))
                    return ErrorReply(409, "today's card reward is claimed already");
                currency = "Claim";
                // Entry 1 is the daily reward and entry 0 the one given at purchase, so a card
                // needs both.
                reply = Rewards(list, id, Json::array({rewards.at(1)})).at(0);
            } else {
                currency = "Buy";
                reply = Rewards(list, id, Json::array({rewards.at(0)})).at(0);
            }
        } else if (list == "gems") {
            const Json& gems = offer.at("reward");
            // Rebuilt from type and amount alone; the other members take their defaults, whatever
            // the content says.
            reply = Reward(list, id, CheckedProduct({{"type", gems.at("type")}, {"amount", gems.at("amount")}}, list));
        } else if (list == "gems-bank") {
            reply = Reward(list, id, CheckedProduct(BankGems(player, offer), list));
        } else {
            reply = Rewards(list, id, offer.at("rewards"));
        }
        // Has to follow the checks above: a row written earlier would count against the very
        // purchase it belongs to.
        Record(player, list, id, currency, now);
        // Written out once, so the stored reply and the one sent now are the same text.
        const std::string text = reply.dump();
        if (!transaction.empty()) {
            db.Prepare("INSERT INTO receipts (transaction_id, player_id, offer_id, reply) VALUES (?1, ?2, ?3, ?4)")
                .Bind(1, transaction)
                .Bind(2, player)
                .Bind(3, id)
                .Bind(4, text)
                .Run();
        }
        return Reply{200, text};
    }

    // The gems of a bank at the fill step of the player's save.
    Json BankGems(int64_t player, const Json& offer) {
        // Picks the amount by "Step" under "GemsBank" in the player's save. Without a save, with
        // one that is not readable JSON or without that object, the first step counts.
        const Json& steps = offer.at("rewards");
        int64_t step = 0;
        auto saved = db.Prepare("SELECT data FROM players WHERE id = ?1");
        saved.Bind(1, player);
        if (saved.Step() && !saved.IsNull(0)) {
            const Json data = Json::parse(saved.Text(0), nullptr, false);
            if (data.is_object() && data.contains("GemsBank") && data["GemsBank"].is_object()) {
                step = data["GemsBank"].value("Step", 0);
            }
        }
        // Keeps a step from the save inside the list: with five steps, 9 becomes 4 and -1 becomes
        // 0. The content must hold at least one step, or the upper bound would lie below the
        // lower.
        step = std::clamp<int64_t>(step, 0, static_cast<int64_t>(steps.size()) - 1);
        const Json& gems = steps.at(static_cast<size_t>(step));
        return Json{{"type", "Gems"}, {"amount", gems.at("amount")}};
    }
};

// Throws when the content is missing or wrong, so a shop that exists has its lists complete.
Shop::Shop(Database& db, const ServerClock& clock, Accounts& accounts, const std::filesystem::path& contentDir)
    : impl_(std::make_unique<Impl>(db, clock, accounts)) {
    impl_->Load(contentDir);
}

// Defined here because unique_ptr can only delete Impl where the type is complete.
Shop::~Shop() = default;

// Restarts the draws only. The daily deals hang on player and day and do not follow this seed.
void Shop::SeedDraws(uint64_t seed) { impl_->random.seed(seed); }

// Can run at each start: the tables and the index are made only when absent. The players table
// belongs to other code, and deleting a player takes the purchases and answered requests along
// where foreign keys are enforced.
void Shop::CreateSchema(Database& db) {
    db.Run(
        "CREATE TABLE IF NOT EXISTS purchases ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
        " list TEXT NOT NULL,"
        " offer_id INTEGER NOT NULL,"
        " currency TEXT NOT NULL,"
        " at INTEGER NOT NULL,"
        " day INTEGER NOT NULL,"
        " week INTEGER NOT NULL,"
        " month INTEGER NOT NULL,"
        " tag INTEGER NOT NULL DEFAULT 0)");
    // Covers the two columns that all of Count's statements filter by.
    db.Run("CREATE INDEX IF NOT EXISTS purchases_by_offer ON purchases (player_id, offer_id)");
    // A spent receipt outlives its account: a transaction once used is never good for a second reward,
    // not even for an account made again after the first was deleted.
    db.Run(
        "CREATE TABLE IF NOT EXISTS receipts ("
        " transaction_id TEXT PRIMARY KEY,"
        " player_id INTEGER NOT NULL,"
        " offer_id INTEGER NOT NULL,"
        " reply TEXT NOT NULL)");
    // sqlite_master keeps the text of CREATE TABLE, which shows whether the receipts still refer
    // to another table. The new form has no such word, so the move happens once.
    auto schema = db.Prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'receipts'");
    if (schema.Step() && schema.Text(0).find("REFERENCES") != std::string::npos) {
        // A store made before this rule tied its receipts to the account; they move to the new table.
        Transaction tx(db);
        // SQLite cannot drop a foreign key from a table, so a new one is filled and takes the old
        // name. The transaction keeps a stop between DROP and RENAME from losing the receipts.
        db.Run(
            "CREATE TABLE receipts_kept ("
            " transaction_id TEXT PRIMARY KEY,"
            " player_id INTEGER NOT NULL,"
            " offer_id INTEGER NOT NULL,"
            " reply TEXT NOT NULL)");
        db.Run("INSERT INTO receipts_kept SELECT transaction_id, player_id, offer_id, reply FROM receipts");
        db.Run("DROP TABLE receipts");
        db.Run("ALTER TABLE receipts_kept RENAME TO receipts");
        tx.Commit();
    }
    // The first answer to each purchase request that names itself, given again when the request comes
    // again: a client that lost the answer asks once more and is never granted twice.
    db.Run(
        "CREATE TABLE IF NOT EXISTS answered_requests ("
        " player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
        " request_id TEXT NOT NULL,"
        " list TEXT NOT NULL,"
        " reply TEXT NOT NULL,"
        " at INTEGER NOT NULL,"
        " PRIMARY KEY (player_id, request_id))");
}

// Any kind other than "virtual" is read as a real-money list. The list name is checked first, so
// ListOf can rely on finding it.
Reply Shop::List(int64_t player, const std::string& kind, const std::string& list, int weeksBack) {
    const auto& known = kind == "virtual" ? kVirtualLists : kRealLists;
    if (!known.count(list)) return ErrorReply(404, "no such offer list");
    if (!impl_->accounts.Exists(player)) return ErrorReply(404, "no player has this id");
    return Reply{200, impl_->ListOf(player, list, weeksBack, impl_->clock.Now()).dump()};
}

// Runs one purchase from body to commit. The lookup of the request id, the purchase rows and the
// stored answer share one transaction, so they are kept together or not at all.
Reply Shop::Buy(int64_t player, const std::string& kind, const std::string& list, const std::string& body) {
    const bool isVirtual = kind == "virtual";
    if (!(isVirtual ? kVirtualLists : kRealLists).count(list)) return ErrorReply(404, "no such offer list");
    Reply error;
    const auto parsed = ParseBody(body, error);
    if (!parsed) return error;
    std::string request;
    // The id is optional; without one, a repeated request counts as a new purchase.
    if (const auto named = parsed->find("requestId"); named != parsed->end()) {
        if (!named->is_string() || named->get<std::string>().empty() || !IsCleanName(named->get<std::string>(), 64))
            return ErrorReply(400, "requestId must be a name of at most 64 bytes");
        request = *named;
    }
    // With the kind in front, the stored name also tells virtual from real lists.
    const std::string where = kind + "/" + list;
    Transaction tx(impl_->db);
    if (!impl_->accounts.Exists(player)) return ErrorReply(404, "no player has this id");
    if (!request.empty()) {
        auto seen =
            impl_->db.Prepare("SELECT list, reply FROM answered_requests WHERE player_id = ?1 AND request_id = ?2");
        seen.Bind(1, player).Bind(2, request);
        if (seen.Step()) {
            // The same id on another list is a mistake of the client; its old answer would
            // describe goods it did not ask for now.
            if (seen.Text(0) != where) return ErrorReply(409, "this request id was used for another offer list");
            return Reply{200, seen.Text(1)};
        }
    }
    // Read once and passed down, so a midnight in the middle of a purchase cannot check one day
    // and record another.
    const int64_t now = impl_->clock.Now();
    Reply reply =
        isVirtual ? impl_->BuyVirtual(player, list, *parsed, now) : impl_->BuyReal(player, list, *parsed, now);
    // A refusal is not stored, so the client may send the same request id again once the reason is
    // gone, say after a wait.
    if (reply.status != 200) return reply;
    if (!request.empty()) {
        // A game asks again at its next start at the latest: ninety days of answers are plenty.
        impl_->db.Prepare("DELETE FROM answered_requests WHERE player_id = ?1 AND at < ?2")
            .Bind(1, player)
            .Bind(2, now - int64_t{90} * 86400)
            .Run();
        // Stored with the purchase and before the commit: a granted reward without its answer
        // would be granted again on the next try.
        impl_->db
            .Prepare(
                "INSERT INTO answered_requests (player_id, request_id, list, reply, at) VALUES (?1, ?2, ?3, ?4, ?5)")
            .Bind(1, player)
            .Bind(2, request)
            .Bind(3, where)
            .Bind(4, reply.body)
            .Bind(5, now)
            .Run();
    }
    tx.Commit();
    return reply;
}

// Lists the heads of real-money offers whose own type starts with the prefix, in rising order of
// offer id as the map keeps them. An empty prefix fits all of them.
Reply Shop::Deals(int limit, const std::string& typePrefix) {
    nlohmann::json data = nlohmann::json::array();
    for (const auto& [id, entry] : impl_->offers) {
        if (!kRealLists.count(entry.first)) continue;
        const std::string type = entry.second.value("type", std::string());
        if (type.rfind(typePrefix, 0) != 0) continue;
        // Checked before adding, so a limit of 0 gives an empty list.
        if (static_cast<int>(data.size()) >= limit) break;
        data.push_back(impl_->Head(entry.second));
    }
    return Reply{200, nlohmann::json{{"data", data}}.dump()};
}

}  // namespace vantorel
