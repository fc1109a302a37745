#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include "game/common/checkpoint.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/data/user/stats/so_gameplay_stats.h"
#include "game/shop/open_requests.h"
#include "game/shop/real_offers.h"
#include "game/shop/shop_back_end.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/popup_manager.h"
#include "platform/store_service.h"
#include "server/server.h"

namespace Brackenspire::Vantorel {
namespace {

using namespace Shop::Products;
using Data::CurrencyType;

/// The game's shop, player and content signed in against the real back-end
/// on loopback, with the local store answering its sheet itself.
class Purchases : public test::ShopBackEnd {
protected:
    /// The player and the store start again; the login's store step runs.
    void Restart() {
        InstallStore();
        player->Reset();
        ASSERT_TRUE(Await(
            player->SignIn(std::make_shared<const Auth::Identity>(Auth::AuthProviders::Anonymous, Shopper()), {}, {})));
        ASSERT_TRUE(Await(manager->Init({}, {})));
    }

    using BackEnd::StepUntil;
    /// Lets the download that follows a purchase land, when nothing on hand tells that it has.
    void Settle() {
        StepUntil([] { return false; }, 1);
    }
    /// Waits for `landed`, however slow the machine, within a few seconds.
    void SettleUntil(const std::function<bool()>& landed) { StepUntil(landed, 20); }
    static void StepUntil(const std::function<bool()>& done, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300 * seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Runtime::Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    template <class List>
    List& ListAt(const std::string& path) {
        return Assets::Load<List>("data/shop/" + path);
    }
    Data::User::SOWallet& Wallet() const { return player->Data().Wallet(); }
    int Gear() const {
        auto& inventory = player->Data().Inventory();
        return static_cast<int>(inventory.Weapons().size() + inventory.Equipment().size());
    }
    std::vector<std::string> OpenPopups() const {
        std::vector<std::string> names;
        for (Popup* popup : Popups::Open())
            if (!popup->IsHiding()) names.push_back(popup->Object().Name());
        return names;
    }

    /// The back-end moves to a port of its own and a relay takes its place.
    class Middle& Between();

    std::unique_ptr<class Middle> middle;
};

TEST_F(Purchases, InGameOffersChargeTheirPriceAndLandInTheProfile) {
    Wallet().Set(CurrencyType::Keys, 5);
    Wallet().Set(CurrencyType::Gems, 5000);
    int purchased = 0;
    manager->OnVirtualProductPurchased.Add(this, [&](auto&&...) { ++purchased; });

    // A crate for one key: the key goes, one piece of gear comes.
    auto& crate = ListAt<SOCrateProducts>("crates")[0];
    ASSERT_TRUE(crate.HasProduct());
    const int gearBefore = Gear();
    auto crateRewards = Await(manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Keys],
                                                crate.Product()[CurrencyType::Keys].timesPurchased,
                                                crate.Purchase(CurrencyType::Keys)));
    ASSERT_TRUE(crateRewards);
    EXPECT_EQ(crateRewards->size(), 1u);
    EXPECT_EQ(Wallet().Get(CurrencyType::Keys), 4);
    EXPECT_EQ(Gear(), gearBefore + 1);

    // Waiting pays for the same crate: the wallet is left alone.
    auto waited = Await(
        manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Time], 0, crate.Purchase(CurrencyType::Time)));
    ASSERT_TRUE(waited);
    EXPECT_EQ(Wallet().Get(CurrencyType::Keys), 4);
    EXPECT_EQ(Gear(), gearBefore + 2);

    // Ten supply draws at once.
    auto& supply = ListAt<SOSupplyProducts>("supplies")[0];
    auto draws = Await(manager->Purchase(supply.Product(), supply.Product().costs[1], supply.Product().timesPurchased,
                                         supply.Purchase(1)));
    ASSERT_TRUE(draws);
    EXPECT_EQ(draws->size(), 10u);
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), 5000 - supply.Product().costs[1].amount);

    // A gold offer: gems out, gold in.
    auto& gold = ListAt<SOGoldProducts>("gold")[1];
    const int goldBefore = Wallet().Get(CurrencyType::Gold);
    const int gemsBefore = Wallet().Get(CurrencyType::Gems);
    ASSERT_TRUE(
        Await(manager->Purchase(gold.Product(), gold.Product().cost, gold.Product().timesPurchased, gold.Purchase())));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gold), goldBefore + gold.Product().reward.amount);
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), gemsBefore - gold.Product().cost.amount);
    EXPECT_EQ(purchased, 4);
    const auto names = OpenPopups();
    EXPECT_EQ(std::find(names.begin(), names.end(), "Purchasing"), names.end());

    // The list comes back with the new counts, and the save holds the purchases.
    SettleUntil([&] { return ListAt<SOCrateProducts>("crates")[0].Product().timesPurchased == 2; });
    EXPECT_EQ(ListAt<SOCrateProducts>("crates")[0].Product().timesPurchased, 2);
    EXPECT_NE(eng::DeviceStore::Get().GetString(player->LocalKey()).find("\"Keys\""), std::string::npos);
}

TEST_F(Purchases, DailyDealsLabsCardsAndOnceOnlyPacksKeepTheBackEndsRules) {
    Wallet().Set(CurrencyType::Gems, 5000);
    auto buy = [&](auto& slot, Data::Currency cost, auto task) {
        return Await(manager->Purchase(slot.Product(), cost, 0, std::move(task))).has_value();
    };

    // The timed daily deal is paid by waiting: once now, then not before its wait.
    auto& timed = ListAt<SODailyProducts>("daily")[0];
    const int gold = Wallet().Get(CurrencyType::Gold);
    EXPECT_TRUE(buy(timed, timed.Product().cost, timed.Purchase()));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gold), gold + timed.Product().reward.amount);
    EXPECT_FALSE(buy(timed, timed.Product().cost, timed.Purchase()));
    auto& deal = ListAt<SODailyProducts>("daily")[1];
    EXPECT_TRUE(buy(deal, deal.Product().cost, deal.Purchase()));
    EXPECT_FALSE(buy(deal, deal.Product().cost, deal.Purchase()));

    // A lab's first slot is free and never goes through the store; the others do, once a period.
    auto& labs = ListAt<SODiscountLabProducts>("discount_lab_daily");
    EXPECT_EQ(labs[1].endPoint(), "players/" + std::to_string(player->Id()) + "/shops/real/discount-lab/daily");
    const int labGold = Wallet().Get(CurrencyType::Gold);
    EXPECT_TRUE(Await(manager->Purchase(labs[0])));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gold), labGold + 500);
    EXPECT_TRUE(Await(manager->Purchase(labs[1])));
    EXPECT_FALSE(Await(manager->Purchase(labs[1])));
    EXPECT_TRUE(store->Unconfirmed().size() == 1u);  // the refused one stays open in the store

    // A day with a lab purchase opens the bonus track's first step.
    ASSERT_TRUE(Await(manager->DownloadProducts({})));
    auto& bonus = ListAt<SODiscountLabBonusProducts>("discount_lab_bonus")[0];
    EXPECT_EQ(bonus.Product().days, 1);
    const auto& step = bonus.Product().rewards[0];
    ASSERT_TRUE(bonus.Product().CanClaim(step));
    const int gems = Wallet().Get(CurrencyType::Gems);
    EXPECT_TRUE(buy(bonus, Data::Currency(CurrencyType::Time, 0), bonus.Purchase(step.requiredDays)));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), gems + step.reward.amount);
    EXPECT_FALSE(buy(bonus, Data::Currency(CurrencyType::Time, 0), bonus.Purchase(step.requiredDays)));

    // A monthly card: bought through the store, then claimed for nothing once a day from the next day.
    auto& cards = ListAt<SOMonthlyCardProducts>("monthly_cards");
    EXPECT_TRUE(Await(manager->Purchase(cards[1])));
    SettleUntil([&] { return cards[1].Product().cost.amount == 0; });
    EXPECT_EQ(cards[1].Product().cost.amount, 0);
    EXPECT_TRUE(cards[1].Product().BaseBenefits().RemoveAds());
    EXPECT_TRUE(player->Data().Benefits().Get().RemoveAds());
    EXPECT_FALSE(Await(manager->Purchase(cards[1])));
    server.SetNow(std::chrono::system_clock::now() + std::chrono::hours(24));
    const int keys = Wallet().Get(CurrencyType::Keys);
    EXPECT_TRUE(Await(manager->Purchase(cards[1])));
    EXPECT_EQ(Wallet().Get(CurrencyType::Keys), keys + 2);

    // Packs sold once; the gem bank repeats.
    const int gear = Gear();
    EXPECT_TRUE(Await(manager->Purchase(ListAt<SOStarterPackProducts>("starter_pack")[0])));
    EXPECT_EQ(Gear(), gear + 1);
    EXPECT_FALSE(Await(manager->Purchase(ListAt<SOStarterPackProducts>("starter_pack")[0])));
    EXPECT_TRUE(Await(manager->Purchase(ListAt<SOWeaponOfferProducts>("weapon_offer")[0])));
    EXPECT_FALSE(Await(manager->Purchase(ListAt<SOWeaponOfferProducts>("weapon_offer")[0])));
    auto& bank = ListAt<SOGemsBankProducts>("gems_bank")[0];
    const int banked = Wallet().Get(CurrencyType::Gems);
    EXPECT_TRUE(Await(manager->Purchase(bank)));
    EXPECT_TRUE(Await(manager->Purchase(bank)));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), banked + 2 * bank.Product().rewards[0].amount);
}

TEST_F(Purchases, LastWeeksEarnedRankingTierIsClaimedOnce) {
    // Kills reach the ranking through the cloud save.
    auto& connector = Assets::Load<SOVantorelConnector>("data/backend/connector");
    const std::string path = "players/" + std::to_string(player->Id());
    for (int kills : {0, 50})
        Await(connector.Env().Patch().SendText(
            path, "{\"data\":{\"Stats\":{\"Stats\":{\"KilledEnemies\":" + std::to_string(kills) + "}}}}"));
    server.SetNow(std::chrono::system_clock::now() + std::chrono::hours(24 * 7));

    auto& lastWeek = ListAt<SORankingProducts>("rankings_last_week");
    EXPECT_EQ(lastWeek.endPoint(), path + "/shops/virtual/rankings?week=1");
    Await(lastWeek.Download());
    SORankingProduct* earned = nullptr;
    for (std::size_t i = 0; i < lastWeek.Count(); ++i)
        if (lastWeek[i].Product().canClaim) earned = &lastWeek[i];
    ASSERT_NE(earned, nullptr);
    EXPECT_EQ(earned->endPoint(), path + "/shops/virtual/rankings");
    auto rewards = Await(manager->Purchase(earned->Product(), earned->Product().cost, 0, earned->Purchase()));
    ASSERT_TRUE(rewards);
    EXPECT_FALSE(rewards->empty());
    EXPECT_FALSE(Await(manager->Purchase(earned->Product(), earned->Product().cost, 0, earned->Purchase())));
}

TEST_F(Purchases, ARefusedPurchaseShowsTheBackEndsWordsAndChargesNothing) {
    Wallet().Set(CurrencyType::Keys, 5);
    auto& crate = ListAt<SOCrateProducts>("crates")[0];
    ASSERT_TRUE(Await(manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Time], 0,
                                        crate.Purchase(CurrencyType::Time))));
    const int gear = Gear();
    std::string failed;
    manager->OnVirtualProductPurchaseFailed.Add(this, [&](auto&, auto&, int, const std::string& m) { failed = m; });

    // The crate's wait has not passed.
    auto again = Await(
        manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Time], 1, crate.Purchase(CurrencyType::Time)));
    EXPECT_FALSE(again);
    EXPECT_EQ(failed, "this crate is not ready yet");
    EXPECT_EQ(Gear(), gear);

    // Offline: the request itself fails, so nothing is charged and the failure is what the player sees.
    eng::HttpClient::SetOffline(true);
    auto offline = Await(
        manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Keys], 0, crate.Purchase(CurrencyType::Keys)));
    eng::HttpClient::SetOffline(false);
    EXPECT_FALSE(offline);
    EXPECT_EQ(failed, "No internet connection");
    EXPECT_EQ(Wallet().Get(CurrencyType::Keys), 5);
    EXPECT_EQ(Gear(), gear);
}

/// Everything a purchase can give, counted: the wallet but for `except`, the
/// gear and the parts.
int Holdings(SOVantorelPlayer& player, CurrencyType except) {
    int total = 0;
    for (CurrencyType type : eng::EnumValues<CurrencyType>())
        if (type != except) total += player.Data().Wallet().Get(type);
    auto& inventory = player.Data().Inventory();
    total += static_cast<int>(inventory.Weapons().size() + inventory.Equipment().size());
    for (int part = 0; part < 4; ++part) total += inventory.BodyParts().Get(static_cast<Data::BodyPart>(part));
    return total;
}

/// A purchase whose answer the back-end has committed but the game never
/// applied (killed at that moment) is asked again at the next start, answered
/// with its first answer, and charged and granted once: deals, crates for
/// keys, supply drops, gold for gems, the video's free gold and last week's
/// ranking reward alike.
TEST_F(Purchases, APurchaseKilledBeforeItsGrantIsGrantedOnceAtTheNextStart) {
    Wallet().Set(CurrencyType::Keys, 5);
    Wallet().Set(CurrencyType::Gems, 5000);
    Await(player->SaveAsync());
    auto& connector = Assets::Load<SOVantorelConnector>("data/backend/connector");
    const std::string me = "players/" + std::to_string(player->Id());
    struct Case {
        const char* what;
        std::function<std::optional<Rewards>(Data::Currency& cost)> buy;
        std::function<void()> prepare = [] {};
    };
    auto through = [&](const auto& record, Data::Currency cost, eng::Task<Rewards> task, Data::Currency& paid) {
        paid = cost;
        return Await(manager->Purchase(record, cost, 0, std::move(task)));
    };
    const std::vector<Case> cases = {
        {"a crate for a key",
         [&](Data::Currency& paid) {
             auto& crate = ListAt<SOCrateProducts>("crates")[0];
             return through(crate.Product(), crate.Product()[CurrencyType::Keys], crate.Purchase(CurrencyType::Keys),
                            paid);
         }},
        {"a daily deal",
         [&](Data::Currency& paid) {
             auto& deal = ListAt<SODailyProducts>("daily")[1];
             return through(deal.Product(), deal.Product().cost, deal.Purchase(), paid);
         }},
        {"ten supply drops",
         [&](Data::Currency& paid) {
             auto& supply = ListAt<SOSupplyProducts>("supplies")[0];
             return through(supply.Product(), supply.Product().costs[1], supply.Purchase(1), paid);
         }},
        {"the video's free gold",
         [&](Data::Currency& paid) {
             auto& gold = ListAt<SOGoldProducts>("gold")[0];
             return through(gold.Product(), gold.Product().cost, gold.Purchase(), paid);
         }},
        {"gold for gems",
         [&](Data::Currency& paid) {
             auto& gold = ListAt<SOGoldProducts>("gold")[1];
             return through(gold.Product(), gold.Product().cost, gold.Purchase(), paid);
         }},
        {"a step of the lab's bonus track",
         [&](Data::Currency& paid) {
             auto& bonus = ListAt<SODiscountLabBonusProducts>("discount_lab_bonus")[0];
             const int days = bonus.Product().rewards[0].requiredDays;
             return through(bonus.Product(), Data::Currency(CurrencyType::Time, 0), bonus.Purchase(days), paid);
         },
         [&] {
             // A day with a lab purchase opens its first step.
             EXPECT_TRUE(Await(manager->Purchase(ListAt<SODiscountLabProducts>("discount_lab_daily")[0])));
             EXPECT_TRUE(Await(manager->DownloadProducts({})));
         }},
        {"last week's ranking reward",
         [&](Data::Currency& paid) {
             for (int kills : {0, 50})
                 Await(connector.Env().Patch().SendText(
                     me, "{\"data\":{\"Stats\":{\"Stats\":{\"KilledEnemies\":" + std::to_string(kills) + "}}}}"));
             server.SetNow(std::chrono::system_clock::now() + std::chrono::hours(24 * 7));
             auto& lastWeek = ListAt<SORankingProducts>("rankings_last_week");
             Await(lastWeek.Download());
             for (std::size_t i = 0; i < lastWeek.Count(); ++i)
                 if (lastWeek[i].Product().canClaim)
                     return through(lastWeek[i].Product(), lastWeek[i].Product().cost, lastWeek[i].Purchase(), paid);
             ADD_FAILURE() << "no tier was earned";
             return std::optional<Rewards>();
         }},
    };
    // Told bought as a live purchase is, once: analytics and the statistics count it.
    int told = 0;
    manager->OnVirtualProductPurchased.Add(this, [&](auto&&...) { ++told; });
    auto counted = [&] { return player->Data().Stats().Stats().VirtualPurchases(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        told = 0;
        const int countedBefore = counted();
        Data::Currency paid;
        Drovenix::Checkpoints::Install([](std::string_view name) {
            if (name == "purchase answered") throw std::runtime_error("killed");
        });
        std::map<CurrencyType, int> before;
        for (CurrencyType type : eng::EnumValues<CurrencyType>()) before[type] = Wallet().Get(type);
        EXPECT_FALSE(c.buy(paid));
        Drovenix::Checkpoints::Install(nullptr);
        ASSERT_FALSE(eng::DeviceStore::Get().GetString(Shop::Products::OpenRequests::Key).empty());

        EXPECT_EQ(told, 0);

        Restart();
        const int held = Holdings(*player, paid.type);
        const int charged =
            paid.type == CurrencyType::Time || paid.type == CurrencyType::RankingPlace ? 0 : paid.amount;
        EXPECT_EQ(Wallet().Get(paid.type), before[paid.type] - charged);
        EXPECT_TRUE(eng::DeviceStore::Get().GetString(Shop::Products::OpenRequests::Key).empty());
        EXPECT_EQ(told, 1);
        EXPECT_EQ(counted(), countedBefore + 1);
        // The menu is handed what it gave, to show once.
        EXPECT_FALSE(manager->TakeUnshownRewards().empty());
        EXPECT_TRUE(manager->TakeUnshownRewards().empty());

        // Granted, counted and saved: the start after it finds the same, and asks and tells nothing again.
        Restart();
        EXPECT_EQ(Holdings(*player, paid.type), held);
        EXPECT_EQ(Wallet().Get(paid.type), before[paid.type] - charged);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(counted(), countedBefore + 1);
        EXPECT_TRUE(manager->TakeUnshownRewards().empty());
    }
    // Carried out once on the back-end: the crate's count moved once.
    EXPECT_EQ(ListAt<SOCrateProducts>("crates")[0].Product()[CurrencyType::Keys].timesPurchased, 1);
    // The offers' own slots heard of them too, as the crate and supply counts show.
    const auto& stats = player->Data().Stats().Stats();
    EXPECT_EQ(stats.ArmyCratesOpened() + stats.EdfCratesOpened(), 1);
    EXPECT_GT(stats.SupplyCratesOpened(), 0);
}

/// A kept request named twice in a damaged list (or beside entries that lack
/// what asking again needs) is asked, charged and granted once; the list as
/// found is set aside, and the start after it finds nothing to ask.
TEST_F(Purchases, ADamagedListOfKeptRequestsCompletesEachRequestOnce) {
    Wallet().Set(CurrencyType::Gems, 5000);
    Await(player->SaveAsync());
    auto& deal = ListAt<SODailyProducts>("daily")[1];
    const auto record = deal.Product();
    Drovenix::Checkpoints::Install([](std::string_view name) {
        if (name == "purchase answered") throw std::runtime_error("killed");
    });
    EXPECT_FALSE(Await(manager->Purchase(record, record.cost, 0, deal.Purchase())));
    Drovenix::Checkpoints::Install(nullptr);
    for (Popup* popup : Popups::Open()) popup->Hide();
    const int held = Holdings(*player, record.cost.type);

    eng::KeyValueStore& device = eng::DeviceStore::Get();
    const std::string kept = device.GetString(OpenRequests::Key);
    ASSERT_EQ(kept.front(), '[');
    const std::string entry = kept.substr(1, kept.size() - 2);
    // The same request again under another name: its body still names the first.
    const std::string renamed = std::regex_replace(entry, std::regex(R"(^\{"id":"[0-9a-f]+")"), R"({"id":"other")");
    device.SetString(OpenRequests::Key, "[{}, \"torn\", null, " + entry + ", " + entry + ", " + renamed +
                                            R"(, {"id": "x", "player": "1", "path": "p", "body": "{}"}])");
    device.Flush();

    int told = 0;
    manager->OnVirtualProductPurchased.Add(this, [&](auto&&...) { ++told; });
    std::string aside;
    eng::Log::OnMessage.Add(this, [&](eng::LogLevel, std::string_view message) {
        static const std::regex named(R"(kept in (Shop\.OpenRequests\.unreadable\.\d+))");
        std::match_results<std::string_view::const_iterator> found;
        if (std::regex_search(message.begin(), message.end(), found, named)) aside = found[1];
    });
    Restart();
    eng::Log::OnMessage.RemoveAll(this);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems),
              5000 - (record.cost.type == CurrencyType::Gems ? record.cost.amount : 0));
    const int granted = Holdings(*player, record.cost.type);
    EXPECT_GT(granted, held);
    EXPECT_TRUE(device.GetString(OpenRequests::Key).empty());
    // Kept aside as found.
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(device.GetString(aside).find("torn"), std::string::npos);

    Restart();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Holdings(*player, record.cost.type), granted);
}

/// Stands between the game and the back-end on loopback: it passes requests
/// on, and can lose the answer to a purchase after the back-end has carried
/// it out (as a time-out or a dropped connection does), or refuse saves.
class Middle {
public:
    std::atomic<bool> loseShopAnswers = false;
    std::atomic<bool> refuseSaves = false;

    /// Listens on `port`, where the game looks for its back-end.
    Middle(std::string target, int port) : target(std::move(target)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener, 16);
        accepting = std::thread([this] {
            for (int socket; (socket = ::accept(listener, nullptr, nullptr)) >= 0;) {
                std::lock_guard guard(lock);
                open.push_back(socket);
                serving.emplace_back([this, socket] { Serve(socket); });
            }
        });
    }
    ~Middle() {
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        accepting.join();
        {
            // The game keeps its connections: they end here.
            std::lock_guard guard(lock);
            for (const int socket : open) ::shutdown(socket, SHUT_RDWR);
        }
        for (std::thread& thread : serving) thread.join();
        for (const int socket : open) ::close(socket);
    }

private:
    /// One request whole from the socket; false when the game closed it.
    static bool Read(int socket, std::string& in, std::string& head, std::string& body) {
        char buffer[65536];
        auto more = [&] {
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got > 0) in.append(buffer, static_cast<std::size_t>(got));
            return got > 0;
        };
        std::size_t end;
        while ((end = in.find("\r\n\r\n")) == std::string::npos)
            if (!more()) return false;
        head = in.substr(0, end);
        std::string lower = head;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::size_t at = lower.find("content-length:");
        const std::size_t length = at == std::string::npos ? 0 : std::stoul(lower.substr(at + 15));
        while (in.size() < end + 4 + length)
            if (!more()) return false;
        body = in.substr(end + 4, length);
        in.erase(0, end + 4 + length);
        return true;
    }
    static std::string Header(const std::string& head, const std::string& name) {
        std::size_t at = 0;
        while ((at = head.find("\r\n", at)) != std::string::npos) {
            at += 2;
            if (strncasecmp(head.c_str() + at, name.c_str(), name.size()) != 0) continue;
            const std::size_t start = head.find_first_not_of(' ', at + name.size() + 1);
            return head.substr(start, head.find("\r\n", start) - start);
        }
        return {};
    }
    void Serve(int socket) {
        std::string in, head, body;
        while (Read(socket, in, head, body)) {
            const std::string line = head.substr(0, head.find("\r\n"));
            const std::string method = line.substr(0, line.find(' '));
            const std::string path = line.substr(method.size() + 1, line.rfind(' ') - method.size() - 1);
            if (method == "PATCH" && refuseSaves) {
                Answer(socket, 500, R"({"message":"the save was refused"})");
                continue;
            }
            httplib::Client client(target);
            const httplib::Headers headers{{"Authorization", Header(head, "Authorization")}};
            httplib::Result reply = method == "GET"     ? client.Get(path.c_str(), headers)
                                    : method == "PATCH" ? client.Patch(path.c_str(), headers, body, "application/json")
                                    : method == "POST"  ? client.Post(path.c_str(), headers, body, "application/json")
                                                        : client.Delete(path.c_str(), headers);
            // Carried out, and the answer never reaches the game.
            const bool lost = method == "POST" && loseShopAnswers && path.find("/shops/") != std::string::npos;
            if (!reply || lost) break;
            Answer(socket, reply->status, reply->body);
        }
        std::lock_guard guard(lock);
        ::shutdown(socket, SHUT_RDWR);
    }
    static void Answer(int socket, int status, const std::string& body) {
        const std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        ::send(socket, out.data(), out.size(), MSG_NOSIGNAL);
    }

    std::string target;
    int listener = -1;
    std::mutex lock;
    std::vector<int> open;  ///< Closed at the end, so that no number is reused meanwhile.
    std::thread accepting;
    std::vector<std::thread> serving;
};

Middle& Purchases::Between() {
    const int where = server.Port();
    server.Stop();
    server.Start(folder / "server", 0, token, folder / "server-content");
    middle = std::make_unique<Middle>(server.BaseUrl(), where);
    return *middle;
}

/// The answer to a purchase is lost after the back-end carried it out: the
/// player reads that it is kept, nothing is charged yet, and opening the
/// shop again completes it once, with its chest.
TEST_F(Purchases, APurchaseWhoseAnswerWasLostIsKeptToldSoAndCompletedOnce) {
    Wallet().Set(CurrencyType::Gems, 5000);
    Middle& middle = Between();
    middle.loseShopAnswers = true;
    auto& deal = ListAt<SODailyProducts>("daily")[1];
    const auto record = deal.Product();
    const int held = Holdings(*player, record.cost.type);
    const int gems = Wallet().Get(CurrencyType::Gems);
    int told = 0;
    manager->OnVirtualProductPurchased.Add(this, [&](const Shop::ProductResponse& bought, auto&&...) {
        ++told;
        EXPECT_EQ(bought.id, record.id);
    });
    const int counted = player->Data().Stats().Stats().VirtualPurchases();
    EXPECT_FALSE(Await(manager->Purchase(record, record.cost, 0, deal.Purchase())));
    EXPECT_TRUE(PopupSays("Not confirmed yet"));
    EXPECT_TRUE(PopupSays("it will be completed as soon as the base answers"));
    EXPECT_FALSE(PopupSays("try again") || PopupSays("Try again")) << "a kept purchase is not to be bought again";
    EXPECT_EQ(Holdings(*player, record.cost.type), held);
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), gems);
    for (Popup* popup : Popups::Open()) popup->Hide();
    Settle();

    // Bought again it is taken for today: the back-end has it.
    middle.loseShopAnswers = false;
    EXPECT_FALSE(Await(manager->Purchase(record, record.cost, 0, deal.Purchase())));
    for (Popup* popup : Popups::Open()) popup->Hide();
    Settle();

    // The shop opened again completes the first one, once.
    ASSERT_TRUE(Await(manager->DownloadProducts({})));
    EXPECT_GT(Holdings(*player, record.cost.type), held);
    const int completed = Holdings(*player, record.cost.type);
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems),
              gems - (record.cost.type == CurrencyType::Gems ? record.cost.amount : 0));
    const auto names = OpenPopups();
    EXPECT_NE(std::find(names.begin(), names.end(), "ChestRewards"), names.end());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(player->Data().Stats().Stats().VirtualPurchases(), counted + 1);
    ASSERT_TRUE(Await(manager->DownloadProducts({})));
    Restart();
    EXPECT_EQ(Holdings(*player, record.cost.type), completed);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(player->Data().Stats().Stats().VirtualPurchases(), counted + 1);
}

/// A save that cannot reach the back-end before a purchase does not make the
/// purchase fail: its request was under way already, so it is charged,
/// granted, saved on the device and reported as bought, once.
TEST_F(Purchases, APurchaseWhoseSaveCouldNotGoFirstIsStillOneTrueOutcome) {
    Wallet().Set(CurrencyType::Keys, 5);
    Middle& middle = Between();
    middle.refuseSaves = true;
    player->Save();  // not accepted: the next purchase tries to send it first
    Settle();
    int bought = 0, failed = 0;
    manager->OnVirtualProductPurchased.Add(this, [&](auto&&...) { ++bought; });
    manager->OnVirtualProductPurchaseFailed.Add(this, [&](auto&&...) { ++failed; });
    auto& crate = ListAt<SOCrateProducts>("crates")[0];
    const int gear = Gear();
    auto rewards = Await(
        manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Keys], 0, crate.Purchase(CurrencyType::Keys)));
    ASSERT_TRUE(rewards);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Wallet().Get(CurrencyType::Keys), 4);
    EXPECT_EQ(Gear(), gear + 1);
    // Stored on the device with the purchase.
    EXPECT_TRUE(
        std::regex_search(eng::DeviceStore::Get().GetString(player->LocalKey()), std::regex(R"("Keys"\s*:\s*4\b)")));
}

TEST_F(Purchases, RealMoneyOffersGoThroughTheStoreAndAreConfirmedOnceCredited) {
    auto& gems = ListAt<SOGemProducts>("gems")[1];
    ASSERT_TRUE(gems.HasProduct());
    const int before = Wallet().Get(CurrencyType::Gems);
    int told = 0;
    manager->OnRealProductPurchased.Add(this, [&](auto&&...) { ++told; });
    auto rewards = Await(manager->Purchase(gems));
    ASSERT_TRUE(rewards);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), before + gems.Product().reward.amount);
    EXPECT_TRUE(store->Unconfirmed().empty());

    // A pack sold once: the second receipt is refused and the profile stays as it was.
    auto& pack = ListAt<SOChapterPackProducts>("chapter_packs")[0];
    ASSERT_TRUE(Await(manager->Purchase(pack)));
    Settle();
    const int gear = Gear();
    std::string failed;
    manager->OnRealProductPurchaseFailed.Add(this, [&](auto&, auto&, const std::string& m) { failed = m; });
    EXPECT_FALSE(Await(manager->Purchase(pack)));
    EXPECT_EQ(failed, "this offer is sold once only");
    EXPECT_EQ(Gear(), gear);

    // A cancelled sheet buys nothing and leaves nothing pending.
    store->AnswerWith(false);
    const std::size_t open = store->Unconfirmed().size();
    const int errors = eng::Log::ErrorCount();
    EXPECT_FALSE(Await(manager->Purchase(gems)));
    EXPECT_EQ(failed, "UserCancelled");
    EXPECT_EQ(eng::Log::ErrorCount(), errors) << "a change of mind is logged plainly, not as an error";
    EXPECT_EQ(store->Unconfirmed().size(), open);
    const auto names = OpenPopups();
    EXPECT_NE(std::find(names.begin(), names.end(), "GenericPopup"), names.end());
}

TEST_F(Purchases, APurchaseCutOffAfterTheStoresReceiptIsGrantedOnceAfterARestart) {
    auto& gems = ListAt<SOGemProducts>("gems")[0];
    const int reward = gems.Product().reward.amount;
    const int before = Wallet().Get(CurrencyType::Gems);
    Await(player->SaveAsync());

    // Paid in the store, and the game dies before the back-end hears of it.
    auto paid = Await(Assets::Load<SOStoreIAP>("data/shop/store_iap").BuyProduct(gems.Product().customId));
    ASSERT_FALSE(paid.error);
    ASSERT_EQ(store->Unconfirmed().size(), 1u);

    int told = 0;
    manager->OnRealProductPurchased.Add(this, [&](const Shop::RealProductResponse& record, auto&&...) {
        ++told;
        EXPECT_EQ(record.customId, gems.Product().customId);
    });
    const int counted = player->Data().Stats().Stats().RealPurchases();
    Restart();
    ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), before + reward);
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(manager->TakeUnshownRewards().size(), 1u);

    // Saved as it was granted and counted: the next start has it, and grants and tells nothing more.
    Restart();
    ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), before + reward);
    EXPECT_EQ(player->Data().Stats().Stats().RealPurchases(), counted + 1);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(manager->TakeUnshownRewards().empty());
}

// Packs of one offer paid while the back-end is down wait side by side in
// the store. One bought live meanwhile closes its own purchase, not the
// older one of the same offer, and the next start grants every waiting one
// once: none closed unpaid for, none granted twice.
TEST_F(Purchases, PacksOfOneOfferLeftPendingAreEachClosedByTheirOwnPurchaseAndGrantedOnce) {
    auto& gems = ListAt<SOGemProducts>("gems")[0];
    const int reward = gems.Product().reward.amount;
    const int before = Wallet().Get(CurrencyType::Gems);
    int told = 0;
    manager->OnRealProductPurchased.Add(this, [&](auto&&...) { ++told; });
    const auto pendingWhileDown = [&] {
        server.Stop();
        EXPECT_FALSE(Await(manager->Purchase(gems)));
        for (Popup* popup : Popups::Open()) popup->Hide();
        StartServer();
        return store->Unconfirmed().back().transactionId;
    };

    const std::string first = pendingWhileDown();
    ASSERT_TRUE(Await(manager->Purchase(gems)));
    ASSERT_EQ(store->Unconfirmed().size(), 1u);
    EXPECT_EQ(store->Unconfirmed()[0].transactionId, first) << "the live purchase closed its own";
    pendingWhileDown();
    ASSERT_EQ(store->Unconfirmed().size(), 2u);
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), before + reward);

    Restart();
    ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), before + 3 * reward);
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(told, 3);
    EXPECT_EQ(manager->TakeUnshownRewards().size(), 2u);

    Restart();
    ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), before + 3 * reward);
    EXPECT_EQ(told, 3);
}

TEST_F(Purchases, AGrantedPurchaseWhoseStoreConfirmationWasCutOffIsNotGrantedAgain) {
    auto& gems = ListAt<SOGemProducts>("gems")[0];
    const int reward = gems.Product().reward.amount;
    const int before = Wallet().Get(CurrencyType::Gems);
    auto& iap = Assets::Load<SOStoreIAP>("data/shop/store_iap");
    auto paid = Await(iap.BuyProduct(gems.Product().customId));

    // The back-end accepted and the grant was saved, but the store was never told.
    struct NoClose final : GrantHook {
        SOVantorelPlayer& player;
        explicit NoClose(SOVantorelPlayer& player) : player(player) {}
        bool Granted(const StoreProduct&) const override { return false; }
        void Grant(const StoreProduct* product, const Shop::RealProductResponse&, const Shop::LocalizedPrice&,
                   const Rewards& rewards, const std::optional<std::string>&) override {
            player.Data().Reward(rewards);
            player.Save();
            eng::DeviceStore::Get().SetString(SOVantorelPurchaseManager::GrantedKey,
                                              "[\"" + product->transactionId + "\"]");
            eng::DeviceStore::Get().Flush();
            throw std::runtime_error("killed");
        }
        void Confirmed(const StoreProduct&) override {}
    } cut(*player);
    auto attempt = gems.ConfirmPendingProduct(paid.product, {}, &cut);
    StepUntil([&] { return attempt.Done(); });
    EXPECT_TRUE(attempt.Failed());
    ASSERT_EQ(store->Unconfirmed().size(), 1u);

    Restart();
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), before + reward);
    ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), before + reward);
    EXPECT_TRUE(store->Unconfirmed().empty());
}

/// The store cannot close a purchase that has been granted: the purchase has
/// one outcome, bought, with no error popup; the store keeps it pending and
/// the next start closes it without granting it again.
TEST_F(Purchases, AGrantedPurchaseTheStoreCannotCloseIsToldBoughtAloneAndClosedLater) {
    auto& gems = ListAt<SOGemProducts>("gems")[0];
    const int before = Wallet().Get(CurrencyType::Gems);
    int bought = 0, failed = 0;
    manager->OnRealProductPurchased.Add(this, [&](auto&&...) { ++bought; });
    manager->OnRealProductPurchaseFailed.Add(this, [&](auto&&...) { ++failed; });
    store->FailConfirmWith("StoreUnavailable");
    const auto rewards = Await(manager->Purchase(gems));
    ASSERT_TRUE(rewards);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(failed, 0);
    const int granted = Wallet().Get(CurrencyType::Gems);
    EXPECT_EQ(granted, before + gems.Product().reward.amount);
    const auto names = OpenPopups();
    EXPECT_EQ(std::find(names.begin(), names.end(), "GenericPopup"), names.end()) << "no error after a grant";
    EXPECT_EQ(store->Unconfirmed().size(), 1u);

    Restart();
    ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
    EXPECT_EQ(Wallet().Get(CurrencyType::Gems), granted);
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(failed, 0);
}

/// A listener of the purchased event that fails is its own fault: the
/// purchase that was charged and granted is still told bought alone, and saved.
TEST_F(Purchases, AFailingListenerLeavesABoughtPurchaseBoughtAndSaved) {
    Wallet().Set(CurrencyType::Keys, 5);
    int failed = 0;
    manager->OnVirtualProductPurchased.Add(this, [](auto&&...) { throw std::runtime_error("a broken listener"); });
    manager->OnVirtualProductPurchaseFailed.Add(this, [&](auto&&...) { ++failed; });
    auto& crate = ListAt<SOCrateProducts>("crates")[0];
    auto rewards = Await(
        manager->Purchase(crate.Product(), crate.Product()[CurrencyType::Keys], 0, crate.Purchase(CurrencyType::Keys)));
    EXPECT_TRUE(rewards);
    EXPECT_EQ(failed, 0);
    const auto names = OpenPopups();
    EXPECT_EQ(std::find(names.begin(), names.end(), "GenericPopup"), names.end());
    EXPECT_TRUE(
        std::regex_search(eng::DeviceStore::Get().GetString(player->LocalKey()), std::regex(R"("Keys"\s*:\s*4\b)")));
    eng::Log::ForgetErrors();
}

/// The gems bank bought, and the purchase cut off before its grant (the game
/// killed, or the answer lost as a time-out loses it): the next start grants
/// it and moves the bank on one size in the same save (unless the bank has
/// moved on by itself meanwhile), and the start after that moves it no further.
TEST_F(Purchases, AGemsBankCompletedAtALaterStartMovesTheBankOnOnce) {
    using Data::User::GemsBankSize;
    auto& banks = ListAt<SOGemsBankProducts>("gems_bank");
    struct Case {
        const char* what;
        bool killed;
        GemsBankSize after;
        bool movedOn = false;  ///< its window ran out before the next start completed it
    };
    Middle* middle = nullptr;
    for (const Case& c : {Case{"killed at the answer", true, GemsBankSize::M},
                          Case{"the answer lost on the way", false, GemsBankSize::L},
                          Case{"the bank moved on before it completed", true, GemsBankSize::XL, true}}) {
        SCOPED_TRACE(c.what);
        const auto size = static_cast<std::size_t>(player->Data().GemsBank().Size());
        const int steps = static_cast<int>(banks[size].Product().rewards.size());
        while (player->Data().GemsBank().Step() < steps - 1) player->Data().GemsBank().NextStep(steps);
        Await(player->SaveAsync());
        const int gems = Wallet().Get(CurrencyType::Gems);

        if (c.killed) {
            Drovenix::Checkpoints::Install([](std::string_view name) {
                if (name == "purchase answered") throw std::runtime_error("killed");
            });
        } else {
            middle = &Between();
            middle->loseShopAnswers = true;
        }
        EXPECT_FALSE(Await(manager->Purchase(banks[size])));
        Drovenix::Checkpoints::Install(nullptr);
        if (middle) middle->loseShopAnswers = false;
        for (Popup* popup : Popups::Open()) popup->Hide();
        ASSERT_EQ(store->Unconfirmed().size(), 1u);

        Restart();
        EXPECT_EQ(player->Data().GemsBank().Size(), static_cast<GemsBankSize>(size)) << "nothing granted yet";
        if (c.movedOn) {
            player->Data().GemsBank().NextSize();
            Await(player->SaveAsync());
        }
        ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
        const int granted = Wallet().Get(CurrencyType::Gems);
        EXPECT_GT(granted, gems);
        EXPECT_EQ(player->Data().GemsBank().Size(), c.after);
        EXPECT_EQ(player->Data().GemsBank().Step(), 0);

        Restart();
        ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
        EXPECT_EQ(player->Data().GemsBank().Size(), c.after) << "saved with the grant, and stepped once";
        EXPECT_EQ(Wallet().Get(CurrencyType::Gems), granted);
        EXPECT_TRUE(store->Unconfirmed().empty());
    }
}

TEST_F(Purchases, TheStoreStepFailsPlainlyWhenTheStoreWillNotStart) {
    InstallStore();
    store->FailInitializeWith("PurchasingUnavailable");
    std::string failed;
    manager->OnInitStoreFailed.Add(this, [&](const std::string& m) { failed = m; });
    EXPECT_FALSE(Await(manager->Init({}, {})));
    EXPECT_EQ(failed, "PurchasingUnavailable");

    eng::HttpClient::SetOffline(true);
    EXPECT_FALSE(Await(manager->Init({}, {})));
    eng::HttpClient::SetOffline(false);
    EXPECT_EQ(failed, "No internet connection");
}

TEST_F(Purchases, APurchasingPopupHiddenWhileItWaitsInTheQueueNeverAppears) {
    Drovenix::UI::GenericPopup::ShowMessage("Earlier", "A message ahead in the queue", "OK");
    manager->ShowPurchasing();
    manager->HidePurchasing();
    Runtime::Advance(30);
    for (Popup* popup : Popups::Open())
        if (popup->Object().Name() == "GenericPopup") popup->Hide();
    Runtime::Advance(60);
    const auto names = OpenPopups();
    EXPECT_EQ(std::find(names.begin(), names.end(), "Purchasing"), names.end());
    EXPECT_EQ(Drovenix::UI::PopupManager::Instance()->Waiting(), 0u);
}

}  // namespace
}  // namespace Brackenspire::Vantorel
