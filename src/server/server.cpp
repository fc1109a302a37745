#include "server/server.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/accounts.h"
#include "server/clock.h"
#include "server/content.h"
#include "server/database.h"
#include "server/http.h"
#include "server/reply.h"
#include "server/shop.h"

namespace vantorel {

namespace {

constexpr const char* kJson = "application/json";

bool SameToken(std::string_view given, std::string_view expected) {
    // Constant time in the length of the expected token: every byte is looked at whatever matches.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < expected.size(); ++i) {
        const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        diff |= static_cast<unsigned char>(g ^ static_cast<unsigned char>(expected[i]));
    }
    return diff == 0;
}

// A player or entity id from the path: a positive decimal number that fits the store.
std::optional<int64_t> PathId(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::optional<int> QueryInt(const HttpRequest& req, const char* name, int fallback, int low, int high) {
    if (!req.has_param(name)) return fallback;
    const std::string text = req.get_param_value(name);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

void Send(HttpResponse& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, kJson);
}

}  // namespace

std::filesystem::path DefaultContentDir() { return VANTOREL_CONTENT_DIR; }

namespace {

// FILE.damaged-STAMP, with its log files beside it; empty when it cannot move.
std::filesystem::path SetAsideDamaged(const std::filesystem::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path target = file;
    target += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) return {};
    for (const char* journal : {"-wal", "-shm"}) {
        std::filesystem::path from = file, to = target;
        from += journal;
        to += journal;
        std::filesystem::rename(from, to, ec);
    }
    return target;
}

}  // namespace

struct Server::State {
    ServerClock clock;
    std::unique_ptr<Database> db;
    std::unique_ptr<Accounts> accounts;
    std::unique_ptr<ContentService> content;
    std::unique_ptr<Shop> shop;
    explicit State(const HttpLimits& limits) : http(limits) {}

    HttpServer http;
    std::mutex lock;  // one request at a time touches the store
    std::filesystem::path setAside;
    std::string token;
    int port = 0;

    // Runs a handler under the store's lock, turning a failure into a 500 that tells no secrets.
    template <typename F>
    void Guarded(HttpResponse& res, F&& handler) {
        std::lock_guard guard(lock);
        try {
            Send(res, handler());
        } catch (const std::exception&) {
            Send(res, ErrorReply(500, "the server failed to handle this request"));
        }
    }

    template <typename F>
    void WithPlayer(const HttpRequest& req, HttpResponse& res, F&& handler) {
        const auto id = PathId(req.matches[1]);
        if (!id) return Send(res, ErrorReply(400, "a player id is a positive whole number"));
        Guarded(res, [&] { return handler(*id); });
    }

    void Routes();
};

void Server::State::Routes() {
    http.SetPreRouting([this](const HttpRequest& req, HttpResponse& res) {
        if (req.path.rfind("/api/", 0) != 0 && req.path != "/api") return false;
        const std::string header = req.get_header_value("Authorization");
        const std::string_view prefix = "Bearer ";
        const bool bearer = header.size() >= prefix.size() && header.compare(0, prefix.size(), prefix) == 0;
        if (!bearer || !SameToken(std::string_view(header).substr(prefix.size()), token)) {
            Send(res, ErrorReply(401, "a valid bearer token is needed"));
            return true;
        }
        return false;
    });
    http.SetPostRouting(
        [this](const HttpRequest&, HttpResponse& res) { res.set_header("Date", HttpDate(clock.Now())); });
    http.SetErrorHandler([](const HttpRequest&, HttpResponse& res) {
        if (!res.body.empty()) return;
        const char* message = res.status == 404   ? "no such resource"
                              : res.status == 413 ? "the body is too large"
                              : res.status == 405 ? "this method is not served here"
                                                  : "the request was refused";
        Send(res, ErrorReply(res.status, message));
    });

    // Outside /api/: the page whose Date header the game's trusted clock reads, and the two local
    // stand-ins for geo-IP services.
    http.Get("/", [](const HttpRequest&, HttpResponse& res) {
        res.set_content("Local back-end. Its Date header gives the server's time.\n", "text/plain");
    });
    http.Get("/geo/country", [](const HttpRequest&, HttpResponse& res) {
        res.set_content(R"({"ip":"127.0.0.1","country":"ZZ","note":"local back-end: no address lookup is made"})",
                        kJson);
    });
    http.Get("/geo/address", [](const HttpRequest&, HttpResponse& res) {
        res.set_content(R"({"ip":"127.0.0.1","cc":"ZZ","note":"local back-end: no address lookup is made"})", kJson);
    });

    http.Get("/api/players", [this](const HttpRequest& req, HttpResponse& res) {
        if (!req.has_param("filter[publicId]")) return Send(res, ErrorReply(400, "filter[publicId] is needed"));
        Guarded(res, [&] { return accounts->Search(req.get_param_value("filter[publicId]")); });
    });
    http.Post("/api/players", [this](const HttpRequest& req, HttpResponse& res) {
        Guarded(res, [&] { return accounts->Create(req.body); });
    });
    http.Get(R"(/api/players/([^/]+))", [this](const HttpRequest& req, HttpResponse& res) {
        WithPlayer(req, res, [&](int64_t id) { return accounts->Get(id); });
    });
    http.Patch(R"(/api/players/([^/]+))", [this](const HttpRequest& req, HttpResponse& res) {
        WithPlayer(req, res, [&](int64_t id) { return accounts->Patch(id, req.body); });
    });
    http.Delete(R"(/api/players/([^/]+))", [this](const HttpRequest& req, HttpResponse& res) {
        WithPlayer(req, res, [&](int64_t id) { return accounts->Delete(id); });
    });
    http.Get(R"(/api/players/([^/]+)/reset)", [this](const HttpRequest& req, HttpResponse& res) {
        WithPlayer(req, res, [&](int64_t id) { return accounts->ResetPurchases(id); });
    });
    http.Get(R"(/api/players/([^/]+)/rankings)", [this](const HttpRequest& req, HttpResponse& res) {
        const auto week = QueryInt(req, "week", 0, 0, 52);
        if (!week) return Send(res, ErrorReply(400, "week must be a whole number from 0 to 52"));
        WithPlayer(req, res, [&](int64_t id) { return accounts->PlayerRanking(id, *week); });
    });
    http.Get("/api/rankings", [this](const HttpRequest& req, HttpResponse& res) {
        const auto top = QueryInt(req, "topResults", 100, 1, 1000);
        if (!top) return Send(res, ErrorReply(400, "topResults must be a whole number from 1 to 1000"));
        Guarded(res, [&] { return accounts->TopRanking(*top); });
    });
    http.Post("/api/analytics", [this](const HttpRequest& req, HttpResponse& res) {
        Guarded(res, [&] { return accounts->StoreAnalytics(req.body); });
    });

    http.Get("/api/entities", [this](const HttpRequest&, HttpResponse& res) { Send(res, content->Entities()); });
    http.Get(R"(/api/entities/([^/]+)/responses)", [this](const HttpRequest& req, HttpResponse& res) {
        const auto id = PathId(req.matches[1]);
        Send(res, id ? content->Responses(*id) : ErrorReply(400, "an entity id is a positive whole number"));
    });
    http.Get(R"(/api/scriptable-objects/?)", [this](const HttpRequest& req, HttpResponse& res) {
        if (!req.has_param("filter[name]")) return Send(res, ErrorReply(400, "filter[name] is needed"));
        Send(res, content->ScriptablesNamed(req.get_param_value("filter[name]")));
    });
    http.Get(R"(/api/scriptable-objects/([^/]+))", [this](const HttpRequest& req, HttpResponse& res) {
        const auto id = PathId(req.matches[1]);
        Send(res, id ? content->Scriptable(*id) : ErrorReply(400, "an override id is a positive whole number"));
    });
    http.Get("/api/challenge/daily/modifiers",
             [this](const HttpRequest&, HttpResponse& res) { Send(res, content->DailyModifiers(clock.Now())); });

    http.Get("/api/shops/deals", [this](const HttpRequest& req, HttpResponse& res) {
        const auto limit = QueryInt(req, "limit", 100, 1, 100);
        if (!limit) return Send(res, ErrorReply(400, "limit must be a whole number from 1 to 100"));
        const std::string type = req.has_param("filter[type]") ? req.get_param_value("filter[type]") : "";
        Guarded(res, [&] { return shop->Deals(*limit, type); });
    });
    const char* const shopPath = R"(/api/players/([^/]+)/shops/(virtual|real)/([a-z/-]+))";
    http.Get(shopPath, [this](const HttpRequest& req, HttpResponse& res) {
        const auto week = QueryInt(req, "week", 0, 0, 52);
        if (!week) return Send(res, ErrorReply(400, "week must be a whole number from 0 to 52"));
        WithPlayer(req, res, [&](int64_t id) { return shop->List(id, req.matches[2], req.matches[3], *week); });
    });
    http.Post(shopPath, [this](const HttpRequest& req, HttpResponse& res) {
        WithPlayer(req, res, [&](int64_t id) { return shop->Buy(id, req.matches[2], req.matches[3], req.body); });
    });
}

Server::Server() = default;

Server::~Server() { Stop(); }

std::string Server::Start(const std::filesystem::path& dataDir, int port, const std::string& token,
                          const std::filesystem::path& contentDir) {
    if (state_) throw std::runtime_error("the server runs already");
    if (token.empty()) throw std::runtime_error("a bearer token is needed");
    if (port < 0 || port > 65535) throw std::runtime_error("the port must be from 0 to 65535");
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) throw std::runtime_error("cannot make the data folder " + dataDir.string() + ": " + ec.message());

    auto state = std::make_unique<State>(limits_);
    state->token = token;
    state->clock.Shift(clockShift_.count());
    const std::filesystem::path file = dataDir / "vantorel.sqlite";
    try {
        state->db = std::make_unique<Database>(file);
    } catch (const DamagedStore& damaged) {
        // Set aside, never deleted; the game uploads its copy into the fresh store.
        state->setAside = SetAsideDamaged(file);
        if (state->setAside.empty()) throw std::runtime_error(std::string("the store is damaged: ") + damaged.what());
        std::fprintf(stderr, "vantorel: %s is damaged; set aside as %s, a new store is started\n",
                     file.string().c_str(), state->setAside.filename().string().c_str());
        state->db = std::make_unique<Database>(file);
    }
    Accounts::CreateSchema(*state->db);
    Shop::CreateSchema(*state->db);
    state->accounts = std::make_unique<Accounts>(*state->db, state->clock);
    state->content = std::make_unique<ContentService>(contentDir);
    state->shop = std::make_unique<Shop>(*state->db, state->clock, *state->accounts, contentDir);
    if (drawSeed_) state->shop->SeedDraws(*drawSeed_);
    state->Routes();

    state->port = state->http.Start(port);
    if (state->port <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    state_ = std::move(state);
    return BaseUrl();
}

void Server::Stop() {
    if (!state_) return;
    state_->http.Stop();
    state_.reset();
}

bool Server::Running() const { return state_ != nullptr; }

std::filesystem::path Server::SetAsideStore() const { return state_ ? state_->setAside : std::filesystem::path(); }

int Server::Port() const { return state_ ? state_->port : 0; }

std::string Server::BaseUrl() const { return state_ ? "http://127.0.0.1:" + std::to_string(state_->port) : ""; }

std::string Server::MakeToken() {
    std::random_device device;
    static const char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i) {
        const unsigned value = device();
        token += kHex[value & 15];
        token += kHex[(value >> 4) & 15];
    }
    return token;
}

void Server::SetNow(std::chrono::system_clock::time_point now) {
    if (state_) state_->clock.Fix(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

void Server::UseSystemClock() {
    if (state_) state_->clock.Release();
}

void Server::ShiftClock(std::chrono::seconds by) {
    clockShift_ += by;
    if (state_) state_->clock.Shift(by.count());
}

void Server::SeedDraws(uint64_t seed) {
    drawSeed_ = seed;
    if (!state_) return;
    std::lock_guard guard(state_->lock);
    state_->shop->SeedDraws(seed);
}

bool Server::SetTester(int playerId, bool tester) {
    if (!state_) return false;
    std::lock_guard guard(state_->lock);
    return state_->accounts->SetTester(playerId, tester);
}

bool Server::ResetPurchases(int playerId) {
    if (!state_) return false;
    std::lock_guard guard(state_->lock);
    return state_->accounts->ResetPurchases(playerId, true).status == 200;
}

}  // namespace vantorel
