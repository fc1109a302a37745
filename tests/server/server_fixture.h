/*
 * Gives each test its own running server and an HTTP client for it. The helpers add the api prefix
 * and turn every reply into a status and a parsed body, so tests compare plain values. Server time
 * is set by hand, so waits and day changes need no sleeping.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "server/server.h"

namespace vantorel::test {

using Json = nlohmann::json;

// 2025-03-05 is a Wednesday.
inline std::chrono::system_clock::time_point At(int year, unsigned month, unsigned day, int hour = 12, int minute = 0) {
    using namespace std::chrono;
    // sys_days is midnight UTC, so At(2025, 3, 5) is 12:00 UTC on that day.
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute};
}

// A server on a free loopback port with a fresh data folder, and a client that sends its token.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("vantorel-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, so leftovers under the same name are
        // cleared first.
        std::filesystem::remove_all(dataDir_);
        StartServer();
    }

    void TearDown() override {
        // The server stops before its folder is removed, so it is not running while its files go.
        server_.Stop();
        std::filesystem::remove_all(dataDir_);
    }

    void StartServer(const std::filesystem::path& content = DefaultContentDir()) {
        const std::string base = server_.Start(dataDir_, 0, token_, content);
        client_ = std::make_unique<httplib::Client>(base);
        client_->set_bearer_token_auth(token_.c_str());
        server_.SetNow(At(2025, 3, 5));
    }

    struct Result {
        int status = 0;
        Json body;
    };

    static Result Read(const httplib::Result& res) {
        // No reply at all reads as status 0 with a null body, which fails a status check instead
        // of crashing.
        if (!res) return {};
        // With exceptions off, a body that is not JSON becomes a discarded value instead of
        // throwing.
        return {res->status, Json::parse(res->body, nullptr, false)};
    }

    Result Get(const std::string& path) { return Read(client_->Get(("/api/" + path).c_str())); }
    Result Post(const std::string& path, const Json& body) { return PostText(path, body.dump()); }
    Result PostText(const std::string& path, const std::string& body) {
        return Read(client_->Post(("/api/" + path).c_str(), body, "application/json"));
    }
    Result Patch(const std::string& path, const Json& body) {
        return Read(client_->Patch(("/api/" + path).c_str(), body.dump(), "application/json"));
    }
    Result Delete(const std::string& path) { return Read(client_->Delete(("/api/" + path).c_str())); }

    int64_t NewPlayer(const std::string& publicId, const std::string& alias = "!player") {
        const auto res =
            Post("players", {{"publicId", publicId}, {"alias", alias}, {"email", "dev_" + alias + "@local"}});
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(res.status, 201);
        return res.body.value("id", int64_t{0});
    }

    void SaveKills(int64_t id, int kills) {
        const Json data{{"Stats", {{"Stats", {{"KilledEnemies", kills}}}}},
                        {"Survivor", {{"SelectedSurvivor", "Bob"}}}};
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Patch("players/" + std::to_string(id), {{"data", data}}).status, 200);
    }

    std::string Shop(int64_t id, const std::string& list) { return "players/" + std::to_string(id) + "/shops/" + list; }

    Server server_;
    std::string token_ = Server::MakeToken();
    std::filesystem::path dataDir_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace vantorel::test
