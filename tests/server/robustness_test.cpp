/*
 * Puts the server under stress: bad tokens and requests, many clients at once, slow or idle
 * connections, a killed process and a damaged store. Ordinary calls go through httplib clients,
 * while raw sockets serve where a request has to stay unfinished. Limits and files are changed
 * only while the fixture's server is stopped, and StartServer then brings it up on the same data
 * folder. Many tests end with a normal request, to show that the server still answers after the
 * strain.
 */
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "server_fixture.h"

namespace vantorel::test {
namespace {

using RobustnessTest = ServerTest;

TEST_F(RobustnessTest, TokenIsCheckedOnEveryApiCall) {
    httplib::Client anonymous("127.0.0.1", server_.Port());
    auto none = anonymous.Get("/api/entities");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 401);
    EXPECT_TRUE(Json::parse(none->body).contains("message"));
    // One character too many and, below, one too few: a token that merely shares a beginning with
    // the right one does not pass.
    anonymous.set_bearer_token_auth((token_ + "x").c_str());
    EXPECT_EQ(anonymous.Get("/api/entities")->status, 401);
    anonymous.set_bearer_token_auth(token_.substr(0, token_.size() - 1).c_str());
    // The body lacks a public id, yet the answer is 401 and not 400, so the token is judged before
    // the content.
    EXPECT_EQ(anonymous.Post("/api/players", "{}", "application/json")->status, 401);
    EXPECT_EQ(Get("entities").status, 200);
}

TEST_F(RobustnessTest, BadRequestsGetAClientErrorWithAMessageAndTheServerKeepsServing) {
    const int64_t id = NewPlayer("victim");
    const std::string player = "players/" + std::to_string(id);
    std::string deep;
    // Ten thousand open brackets that are never closed; a parser that recursed without a bound
    // could run out of stack on them.
    for (int i = 0; i < 10000; ++i) deep += '[';
    // The text in what appears in the trace of a failing check, to tell which row of the table it
    // belongs to.
    struct Case {
        const char* what;
        std::string method, path, body;
        int status;
    };
    const std::vector<Case> cases = {
        {"malformed JSON", "POST", "players", "{\"publicId\": ", 400},
        {"body that is no object", "POST", "players", "[1,2]", 400},
        {"public id of the wrong type", "POST", "players", R"({"publicId": 7})", 400},
        {"empty public id", "POST", "players", R"({"publicId": ""})", 400},
        {"control character in alias", "POST", "players", "{\"publicId\":\"q\",\"alias\":\"a\\u0001b\"}", 400},
        {"deep nesting", "PATCH", player, "{\"data\":" + deep, 400},
        {"save that is no object", "PATCH", player, R"({"data": "text"})", 400},
        {"unknown player", "GET", "players/999", "", 404},
        {"player id that is no number", "GET", "players/abc", "", 400},
        {"player id out of range", "GET", "players/99999999999999", "", 400},
        {"unknown entity", "GET", "entities/77/responses", "", 404},
        {"unknown offer list", "GET", player + "/shops/virtual/lottery", "", 404},
        {"unknown offer", "POST", player + "/shops/virtual/gold", R"({"productId": 42})", 404},
        {"product id of the wrong type", "POST", player + "/shops/virtual/gold", R"({"productId": "1301"})", 400},
        {"shop of an unknown player", "GET", "players/555/shops/real/gems", "", 404},
        {"bad topResults", "GET", "rankings?topResults=-3", "", 400},
        {"unknown path", "GET", "nothing/here", "", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Any method other than GET and POST is sent as PATCH, so a row with a new method needs a
        // branch here.
        httplib::Result res = c.method == "GET" ? client_->Get(("/api/" + c.path).c_str())
                              : c.method == "POST"
                                  ? client_->Post(("/api/" + c.path).c_str(), c.body, "application/json")
                                  : client_->Patch(("/api/" + c.path).c_str(), c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        // Parsing without exceptions gives a discarded value for a body that is no JSON.
        // is_object() is then false and the lookup of message is skipped.
        const Json body = Json::parse(res->body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body["message"].is_string()) << res->body;
    }
    // Five mebibytes of blanks are refused for their size with 413, before the question whether
    // they are JSON arises.
    const auto huge = client_->Patch(("/api/" + player).c_str(), std::string(5 * 1024 * 1024, ' '), "application/json");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    EXPECT_EQ(Get(player).status, 200);
}

TEST_F(RobustnessTest, SixteenClientsSavingAtOnceLoseNothing) {
    constexpr int kClients = 16;
    constexpr int kSaves = 20;
    std::vector<int64_t> ids;
    for (int i = 0; i < kClients; ++i) ids.push_back(NewPlayer("c" + std::to_string(i)));
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int i = 0; i < kClients; ++i) {
        // i is copied, because the loop goes on while the thread runs. The thread also has a
        // client of its own, so the saves travel over separate connections at the same time.
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server_.Port());
            client.set_bearer_token_auth(token_.c_str());
            for (int n = 1; n <= kSaves; ++n) {
                const Json body{{"data", {{"Saves", n}, {"Stats", {{"Stats", {{"KilledEnemies", n * 10}}}}}}}};
                const auto res =
                    client.Patch(("/api/players/" + std::to_string(ids[i])).c_str(), body.dump(), "application/json");
                // A missing reply counts as a failure just like a wrong status; the counter is
                // atomic because sixteen threads share it.
                if (!res || res->status != 200) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    // A client sends its saves one after another, so the last one, number 20, must be what
    // remains.
    for (const int64_t id : ids) EXPECT_EQ(Get("players/" + std::to_string(id)).body["data"]["Saves"], kSaves);
    // Every player has kills from these saves, so all sixteen are ranked.
    EXPECT_EQ(Get("rankings?topResults=100").body["max"], kClients);
}

// Clients keep their connections open between calls; stopping ends the idle
// ones at once instead of waiting out their keep-alive (five seconds), and a
// client calling afterwards is refused rather than left hanging.
TEST_F(RobustnessTest, StoppingEndsIdleKeptAliveConnectionsAtOnce) {
    // Keeping the clients in the vector keeps their connections open until the server stops.
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < 3; ++i) {
        auto client = std::make_unique<httplib::Client>(server_.BaseUrl());
        client->set_keep_alive(true);
        client->set_bearer_token_auth(token_.c_str());
        // A connection becomes an idle kept-alive one only after a finished request, hence one
        // call per client.
        const auto res = client->Get("/api/rankings?topResults=1");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        clients.push_back(std::move(client));
    }
    const auto before = std::chrono::steady_clock::now();
    server_.Stop();
    // Two seconds lie well below the five of the keep-alive, so waiting for even one idle
    // connection would show.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    // An httplib result is false when no response came at all, unlike an error status.
    EXPECT_FALSE(clients[0]->Get("/api/rankings?topResults=1"));
}

// A save that has been answered survives the server being killed outright.
TEST_F(RobustnessTest, AnsweredSaveSurvivesAKilledServer) {
    // The child process cannot tell the test which port it got, so it is given the one this server
    // is about to free.
    const std::string port = std::to_string(server_.Port());
    server_.Stop();
    // Everything the child needs is made before the fork: only exec runs in it.
    const std::string tokenVar = "VANTOREL_TOKEN=" + token_;
    const std::string dir = dataDir_.string();
    // execve takes pointers to non-const char but does not write to the strings. The list has to
    // end with a null pointer.
    char* const argv[] = {const_cast<char*>(VANTOREL_SERVER_BIN), const_cast<char*>("--data-dir"),
                          const_cast<char*>(dir.c_str()),         const_cast<char*>("--port"),
                          const_cast<char*>(port.c_str()),        nullptr};
    // The child's whole environment is this one variable; nothing is inherited from the test.
    char* const envp[] = {const_cast<char*>(tokenVar.c_str()), nullptr};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execve(VANTOREL_SERVER_BIN, argv, envp);
        // Reached only if execve failed. _exit ends the child without running the exit handlers
        // and buffered output it copied from the test process.
        _exit(127);
    }
    // A failing ASSERT leaves the test early; this destructor then still kills the child and
    // collects it, so no server stays behind on the port.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid <= 0) return;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } reaper{child};

    httplib::Client client("127.0.0.1", std::stoi(port));
    client.set_bearer_token_auth(token_.c_str());
    bool created = false;
    // The child needs a moment to start listening. Up to 100 tries with 50 ms between them give it
    // about five seconds.
    for (int i = 0; i < 100 && !created; ++i) {
        const auto res = client.Post("/api/players", R"({"publicId":"durable","alias":"d"})", "application/json");
        created = res && res->status == 201;
        if (!created) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(created);
    const auto saved = client.Patch("/api/players/1", R"({"data":{"Gold":1234}})", "application/json");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->status, 200);
    // The child is killed by hand from here on. Clearing the pid first keeps the destructor from
    // signalling a number the system may have given to another process.
    reaper.pid = 0;
    // SIGKILL cannot be caught, so the child gets no chance to write anything more: what is found
    // below was stored by the time of the reply.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    // The fixture's server opens the data folder the killed process left behind. waitpid has
    // returned by then, so the two never use it at once.
    StartServer();
    EXPECT_EQ(Get("players/1").body["data"]["Gold"], 1234);
}

// Steady saves from many clients keep the write-ahead log near its
// checkpoint size: a read left open past each commit held the checkpoint
// back, and the file grew by every save.
TEST_F(RobustnessTest, TheLogFileStaysBoundedUnderSteadySaves) {
    constexpr int Clients = 16, Saves = 40;
    const std::string filler(20000, 'x');
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c) {
        // Players are created on the test's own thread, one after another, so the first client
        // writes to player 1, which is read at the end.
        const int64_t id = NewPlayer("busy" + std::to_string(c));
        clients.emplace_back([&, id] {
            httplib::Client client("127.0.0.1", server_.Port());
            client.set_bearer_token_auth(token_.c_str());
            const std::string path = "/api/players/" + std::to_string(id);
            for (int save = 0; save < Saves; ++save)
                client.Patch(
                    path.c_str(),
                    Json{{"data",
                          {{"Gold", save}, {"Notes", filler}, {"Stats", {{"Stats", {{"KilledEnemies", save}}}}}}}}
                        .dump(),
                    "application/json");
        });
    }
    std::uintmax_t largest = 0;
    bool running = true;
    std::thread watcher([&] {
        while (running) {
            std::error_code ignored;
            largest = std::max(largest, std::filesystem::file_size(dataDir_ / "vantorel.sqlite-wal", ignored));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    for (std::thread& client : clients) client.join();
    running = false;
    watcher.join();
    // 16 * 40 = 640 saves of 20,000 characters are about 12.8 MB, roughly twice the limit of 6
    // MiB, so a log that kept them all would be noticed.
    EXPECT_LT(largest, 6u * 1024 * 1024) << Clients * Saves << " saves of 20 kB each";
    // Saves count from 0, so the last one carries 39.
    EXPECT_EQ(Get("players/1").body["data"]["Gold"], Saves - 1);
}

// Opens a plain TCP connection to the loopback address, which allows sending half a request. The
// caller owns the socket and closes it. A failed connect is recorded as a test failure, but the
// socket is still returned.
int Connect(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return socket;
}

// The server may already have closed the connection. MSG_NOSIGNAL turns that into an error result,
// ignored here, where a SIGPIPE would end the test process.
void SendText(int socket, const std::string& text) { ::send(socket, text.data(), text.size(), MSG_NOSIGNAL); }

// What the server sent before it closed, waiting at most a second for each part.
std::string ReadToEnd(int socket) {
    timeval wait{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string text;
    char buffer[4096];
    // recv gives 0 when the server closes and -1 on a timeout or an error; either ends the loop,
    // and what arrived before is returned.
    for (ssize_t got; (got = ::recv(socket, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, got);
    return text;
}

// A hundred clients that trickle their headers, a line every tenth of a
// second, hold no worker: a normal client beside them is answered all along,
// and each trickler is cut off with a 408 once its request has taken longer
// than a whole request may.
TEST_F(RobustnessTest, TricklingClientsDoNotHoldTheServer) {
    server_.Stop();
    HttpLimits limits;
    limits.requestTime = std::chrono::milliseconds(1500);
    server_.SetLimits(limits);
    StartServer();
    const int64_t id = NewPlayer("steady");
    std::vector<int> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(Connect(server_.Port()));
        // The blank line that ends the headers is missing, so the request stays incomplete however
        // many header lines follow.
        SendText(slow.back(), "GET /api/players/1 HTTP/1.1\r\nHost: x\r\n");
    }
    std::atomic<bool> trickling = true;
    std::thread trickle([&] {
        // 25 rounds of 100 ms go on for 2.5 seconds, past the 1.5 seconds allowed, unless the flag
        // ends them sooner.
        for (int round = 0; round < 25 && trickling; ++round) {
            for (const int socket : slow) SendText(socket, "X-Slow: " + std::to_string(round) + "\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // A server held up by the tricklers would let this client run into its two-second timeout
    // instead of hanging the test.
    client_->set_read_timeout(2, 0);
    int answered = 0;
    for (int i = 0; i < 20; ++i) {
        // The comparison adds 1 for a 200 and 0 otherwise, so 20 means that no call failed.
        answered += Get("players/" + std::to_string(id)).status == 200;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(answered, 20);
    trickling = false;
    trickle.join();
    // The twenty calls take at least a second. ReadToEnd waits up to another second, which covers
    // the moment when the 1.5 seconds run out.
    const std::string cut = ReadToEnd(slow.front());
    // rfind with position 0 looks only at the very beginning, so it returns 0 exactly when the
    // reply starts with this status line.
    EXPECT_EQ(cut.rfind("HTTP/1.1 408", 0), 0u) << cut;
    for (const int socket : slow) ::close(socket);
}

// Connections of one peer beyond its cap make room by dropping the peer's
// longest-waiting one, so idle and half-sent connections never lock out a
// request that arrives whole; oversized headers and bodies are refused.
TEST_F(RobustnessTest, APeerAtItsCapStillGetsItsWholeRequestsAnswered) {
    server_.Stop();
    HttpLimits limits;
    // Twelve connections from the same address exceed a cap of eight. Half of them send nothing
    // and half send a request line without the end of the headers.
    limits.perPeer = 8;
    server_.SetLimits(limits);
    StartServer();
    std::vector<int> idle;
    for (int i = 0; i < 12; ++i) {
        idle.push_back(Connect(server_.Port()));
        if (i % 2) SendText(idle.back(), "GET /api/players/1 HTTP/1.1\r\n");
    }
    // Gives the server time to take in the waiting connections before the whole requests arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // These calls come from the same loopback address and so count against the same cap; they are
    // answered because waiting connections give way.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get("challenge/daily/modifiers").status, 200);
    EXPECT_EQ(ReadToEnd(idle.front()), "");  // the oldest was let go

    const int big = Connect(server_.Port());
    // This request is complete, with its closing blank line, so the 431 is due to the 20,000
    // characters of header and not to a timeout.
    SendText(big, "GET / HTTP/1.1\r\nX-Big: " + std::string(20000, 'x') + "\r\n\r\n");
    EXPECT_EQ(ReadToEnd(big).rfind("HTTP/1.1 431", 0), 0u);
    const int huge = Connect(server_.Port());
    // Only the length is announced and no body follows: the 413 has to come from the header alone.
    SendText(huge, "POST /api/analytics HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n");
    EXPECT_EQ(ReadToEnd(huge).rfind("HTTP/1.1 413", 0), 0u);
    for (const int socket : idle) ::close(socket);
    ::close(big);
    ::close(huge);
}

// A store that is no database is set aside, never deleted, and the server
// starts on a fresh one.
TEST_F(RobustnessTest, ADamagedStoreIsSetAsideAndAFreshOneStarts) {
    NewPlayer("before");
    server_.Stop();
    // SQLite keeps recent writes in the -wal file and its index in -shm. Left in place, they could
    // bring pages of the old store back into the damaged file.
    for (const char* journal : {"-wal", "-shm"})
        std::filesystem::remove(dataDir_ / (std::string("vantorel.sqlite") + journal));
    // 8192 zero bytes lack the header of an SQLite file. An empty file would not do, since SQLite
    // takes that for a new database.
    const std::string garbage(8192, '\0');
    { std::ofstream(dataDir_ / "vantorel.sqlite", std::ios::binary) << garbage; }
    StartServer();
    const std::filesystem::path aside = server_.SetAsideStore();
    ASSERT_FALSE(aside.empty());
    // The size is unchanged, so the damaged file was moved as a whole rather than cut or
    // rewritten.
    EXPECT_EQ(std::filesystem::file_size(aside), garbage.size());
    EXPECT_TRUE(Get("players?filter[publicId]=before").body["data"].empty());
    // Ids start at 1 again, another sign that the store in use is a new one.
    EXPECT_EQ(NewPlayer("after"), 1);
}

}  // namespace
}  // namespace vantorel::test
