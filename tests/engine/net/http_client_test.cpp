/*
 * Runs the HTTP client over real loopback sockets, against an httplib server on its own thread or,
 * for stalled and trickling replies, a raw socket server. Transfers move along when the client is
 * polled or pumped and finish in Poll or Abort, so the tests play the frame loop, mostly through
 * Drive. A mutex guards what the handlers and the tests share, and a condition variable lets a
 * test hold a reply back. The last test leaves the polling to the runtime's quit path.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/date_time.h"
#include "engine/core/task.h"
#include "engine/net/web.h"
#include "engine/scene/runtime.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

// GoogleTest builds a new fixture for each test, so each one has its own server, port and flags.
// Only the client's static switches outlive a test.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replies with method|token|body, so a test can read from the reply what the server
        // received. A GET without token or body comes back as "GET||".
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Reply", "Yes");
            response.set_header("Date", "Mon, 28 Dec 2026 19:34:41 GMT");
            response.set_content(request.method + "|" + request.get_header_value("X-Token") + "|" + request.body,
                                 "text/plain");
        };
        server.Get("/echo", echo);
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Patch("/echo", echo);
        server.Delete("/echo", echo);
        server.Get("/peer", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // Connections open at the same time have different client ports, so the size of this
            // set tells how many were used.
            peers.insert(request.remote_port);
            response.set_content("ok", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such player", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            // Set on the redirect reply only, so finding it in the final response would mean that
            // headers of an earlier hop were kept.
            response.set_header("X-Hop", "first");
            response.set_redirect("/echo");
        });
        server.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            holding = true;
            // Waiting gives up the mutex, so a test can read holding or call Release meanwhile. If
            // release is already set this returns at once, and the five-second cap frees the
            // handler even when no one releases it.
            released.wait_for(lock, 5s, [this] { return release; });
            holding = false;
            response.set_content("late", "text/plain");
        });
        // The system picks a free port, so runs side by side do not collide. Binding before the
        // thread starts means the port is known by the time Url uses it.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // The loop below waits for the server to run, so no test sends a request or stops the
        // server before that.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }

    void TearDown() override {
        // The order matters: a handler still held would keep the server from shutting down until
        // its cap ran out. Stopping then makes the listening call return, and only after that can
        // the join finish.
        Release();
        server.stop();
        thread.join();
        // Offline mode and latency are static and would otherwise carry over into the next test.
        HttpClient::SetOffline(false);
        HttpClient::SetLatency(0);
    }

    // The flag changes under the mutex, so a handler cannot test it, miss the notification and
    // then sleep on. It stays set, so later /held requests in the same test are answered at once.
    void Release() {
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }

    /// Polls like the frame loop until the transfer is done.
    static bool Drive(HttpClient& client, const HttpTransfer& transfer, std::chrono::milliseconds limit = 5s) {
        // Bounded by real time, so a transfer that never ends shows up as false rather than a
        // hang. The transfer must belong to the client given here, as nothing else is polled.
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!transfer.Done() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        return transfer.Done();
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // True only while a /held handler is waiting, which tells a test that its request has reached
    // the server.
    bool holding = false;
    std::set<int> peers;
};

TEST_F(HttpClientTest, MethodsHeadersAndBodiesReachTheServer) {
    HttpClient client;
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        std::string body = std::string(method) == "GET" ? "" : "{\"energy\":25}";
        auto transfer = client.Send({method, Url("/echo"), {{"X-Token", "abc"}}, body});
        // Counted rather than flagged, to catch a callback that runs twice.
        int completions = 0;
        transfer->OnComplete([&](const HttpResponse& response) {
            ++completions;
            EXPECT_EQ(response.status, 200);
        });
        ASSERT_TRUE(Drive(client, *transfer));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(transfer->Status(), 200);
        EXPECT_EQ(transfer->Body(), std::string(method) + "|abc|" + body);
        // The server sent X-Reply; header names are looked up regardless of case.
        EXPECT_EQ(transfer->Header("x-reply"), "Yes");
        EXPECT_TRUE(transfer->Response().Succeeded());
        EXPECT_TRUE(transfer->Error().empty());
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

// Many requests at once share a few connections, so a server with a few
// workers is never left with every worker held by an idle kept-alive one.
TEST_F(HttpClientTest, ABurstOfRequestsSharesAFewConnections) {
    HttpClient client;
    std::vector<std::shared_ptr<HttpTransfer>> burst;
    // All twenty are sent before the first poll, so they compete for connections. Driving one
    // transfer polls the client they share and so moves the others along too.
    for (int i = 0; i < 20; ++i) burst.push_back(client.Send({.url = Url("/peer")}));
    for (const auto& transfer : burst) {
        ASSERT_TRUE(Drive(client, *transfer));
        EXPECT_EQ(transfer->Response().status, 200);
    }
    std::lock_guard lock(mutex);
    EXPECT_LE(peers.size(), static_cast<std::size_t>(HttpClient::MaxConnectionsPerHost));
}

TEST_F(HttpClientTest, TheDateHeaderGivesTheServersTime) {
    HttpClient client;
    auto transfer = client.Send({"GET", Url("/echo")});
    ASSERT_TRUE(Drive(client, *transfer));
    auto header = transfer->Header("date");
    ASSERT_TRUE(header);
    EXPECT_EQ(DateTime::ParseHttpDate(*header), DateTime(2026, 12, 28, 19, 34, 41));
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyNotATransportFailure) {
    HttpClient client;
    auto transfer = client.Send({"GET", Url("/missing")});
    ASSERT_TRUE(Drive(client, *transfer));
    // A reply with an error status keeps its code and body and leaves Error empty. Status 0 is
    // what the tests below expect when no reply came.
    EXPECT_EQ(transfer->Status(), 404);
    EXPECT_EQ(transfer->Body(), "no such player");
    EXPECT_TRUE(transfer->Error().empty());
    EXPECT_FALSE(transfer->Response().Succeeded());
}

TEST_F(HttpClientTest, RedirectsAreFollowedAndOnlyTheLastReplysHeadersKept) {
    HttpClient client;
    auto transfer = client.Send({"GET", Url("/moved")});
    ASSERT_TRUE(Drive(client, *transfer));
    EXPECT_EQ(transfer->Status(), 200);
    EXPECT_EQ(transfer->Body(), "GET||");
    EXPECT_FALSE(transfer->Header("X-Hop"));
}

TEST_F(HttpClientTest, PollNeverWaitsForTheServer) {
    HttpClient client;
    auto transfer = client.Send({"GET", Url("/held")});
    // The server holds its reply until the test releases it: a blocking
    // poll would never return here.
    for (int frame = 0; frame < 200; ++frame) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
        // Taken anew in each pass and dropped at its end, so the handler can get the mutex to set
        // holding.
        std::lock_guard lock(mutex);
        if (holding) break;
    }
    // The request is now known to be waiting in the handler, so these polls have nothing to
    // receive and must return all the same.
    for (int frame = 0; frame < 5; ++frame) client.Poll();
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(holding);
    }
    EXPECT_FALSE(transfer->Done());
    Release();
    ASSERT_TRUE(Drive(client, *transfer));
    EXPECT_EQ(transfer->Body(), "late");
}

TEST_F(HttpClientTest, APumpedRequestIsAnsweredByTheNextPoll) {
    // The loop pumps at the end of a step and polls at the start of the next:
    // a near server's reply is in by then, on a new connection and on a kept
    // one alike, and only the poll finishes it.
    HttpClient client;
    // The first round opens a connection and the second can reuse it.
    for (int round = 0; round < 2; ++round) {
        auto transfer = client.Send({"GET", Url("/echo")});
        client.Pump();
        std::this_thread::sleep_for(100ms);
        // Takes in the reply that arrived during the sleep but must not finish the transfer; the
        // single Poll below does that.
        client.Pump();
        EXPECT_FALSE(transfer->Done()) << "round " << round;
        client.Poll();
        ASSERT_TRUE(transfer->Done()) << "round " << round;
        EXPECT_EQ(transfer->Body(), "GET||");
    }
}

TEST_F(HttpClientTest, ASlowReplyTimesOut) {
    HttpClient client;
    HttpRequest request{"GET", Url("/held")};
    // Far below the handler's five-second hold, so the timeout must come first. No engine step
    // runs here, so this limit counts real time.
    request.timeoutSeconds = 0.2;
    auto transfer = client.Send(request);
    ASSERT_TRUE(Drive(client, *transfer));
    EXPECT_EQ(transfer->Status(), 0);
    // Leaves out the first letter so that either capitalisation matches.
    EXPECT_NE(transfer->Error().find("imed out"), std::string::npos) << transfer->Error();
}

/// Takes one request whole and then either says nothing, or answers a byte
/// at a time, a little apart: a back-end that stalls and one on a thin line.
class QuietServer {
public:
    explicit QuietServer(bool trickle) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays zero, so the system chooses one, and getsockname below reads it back.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener, 4);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // The socket is already listening, so a client may connect before accept is reached; the
        // system queues the connection.
        thread = std::thread([this, trickle] {
            connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0) return;
            std::string in;
            char buffer[4096];
            std::size_t end;
            // Reads until the blank line and the whole body are in. With a 19-byte body that is
            // end + 4 + 19 bytes. The size is only worked out once end is valid, as the first
            // condition short-circuits.
            while ((end = in.find("\r\n\r\n")) == std::string::npos || in.size() < end + 4 + BodySize(in, end)) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) return;
                in.append(buffer, static_cast<std::size_t>(got));
            }
            // Only the thread ends here. The connection stays open until the destructor, so the
            // client meets silence, not a close.
            if (!trickle) return;
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n";
            ::send(connection, head.data(), head.size(), MSG_NOSIGNAL);
            // Four bytes, each after 600 ms, take 2.4 s in all: longer than the test's one-second
            // idle limit, while no single gap reaches it. MSG_NOSIGNAL keeps a client that has
            // left from raising SIGPIPE.
            for (char c : std::string("slow")) {
                std::this_thread::sleep_for(600ms);
                ::send(connection, &c, 1, MSG_NOSIGNAL);
            }
        });
    }
    // Shutting the listener down wakes an accept that is still waiting, so the join can finish
    // even if no client came. The descriptors are closed only after the thread has stopped using
    // them.
    ~QuietServer() {
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        if (connection >= 0) ::close(connection);
        ::close(listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/players/1"; }

private:
    // Searches backwards from the end of the headers, so body text cannot match. The 16 is the
    // length of the name with its colon and space, and stoul stops at the line's end. Without the
    // header the body counts as empty.
    static std::size_t BodySize(const std::string& in, std::size_t end) {
        const std::size_t at = in.rfind("Content-Length: ", end);
        return at == std::string::npos ? 0 : std::stoul(in.substr(at + 16));
    }
    int listener = -1;
    int connection = -1;
    int port = 0;
    std::thread thread;
};

// The idle limit counts from the last byte that came or went: a small
// upload the server took and never answered fails that long after it went,
// and a reply that keeps coming, however thinly, is waited for.
TEST_F(HttpClientTest, TheIdleLimitCountsFromTheLastByteInOrOut) {
    for (const bool trickle : {false, true}) {
        SCOPED_TRACE(trickle ? "a reply a byte at a time" : "an upload never answered");
        // Declared before the client and so destroyed after it: the client's end of the connection
        // is gone by the time this thread is joined.
        QuietServer quiet(trickle);
        HttpClient client;
        HttpRequest request{"PATCH", quiet.Url(), {{"Content-Type", "application/json"}}, R"({"data":{"Gems":5}})"};
        request.idleSeconds = 1;
        const auto started = std::chrono::steady_clock::now();
        auto transfer = client.Send(request);
        ASSERT_TRUE(Drive(client, *transfer, 5s));
        const auto took = std::chrono::steady_clock::now() - started;
        if (trickle) {
            EXPECT_EQ(transfer->Status(), 200) << transfer->Error();
            EXPECT_EQ(transfer->Body(), "slow");
        } else {
            EXPECT_TRUE(transfer->Response().timedOut) << transfer->Error();
            EXPECT_EQ(transfer->Status(), 0);
            // The limit may not fire early, and the bound below leaves 1.5 s for the upload and
            // slow scheduling.
            EXPECT_GE(took, 1s);
            EXPECT_LT(took, 2500ms) << "the upload's bytes kept the stalled request alive";
        }
    }
}

TEST_F(HttpClientTest, ARefusedConnectionFailsWithAnError) {
    // A port that was free a moment ago and has no listener.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port zero lets the system pick a free one. The socket never listens, and once it is closed a
    // connection to that port is refused.
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);

    HttpClient client;
    auto transfer = client.Send({"GET", "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"});
    std::string seen;
    transfer->OnComplete([&](const HttpResponse& response) { seen = response.error; });
    ASSERT_TRUE(Drive(client, *transfer));
    EXPECT_EQ(transfer->Status(), 0);
    EXPECT_FALSE(seen.empty());
    EXPECT_FALSE(transfer->Response().Succeeded());
}

TEST_F(HttpClientTest, AbortFinishesAtOnceAndAnUnheldTransferStillCompletes) {
    HttpClient client;
    auto held = client.Send({"GET", Url("/held")});
    std::string abortError;
    held->OnComplete([&](const HttpResponse& response) { abortError = response.error; });
    // Gets the transfer under way, so the abort hits a started request and not just a queued one.
    client.Poll();
    held->Abort();
    EXPECT_TRUE(held->Done());
    // The callback has already run inside Abort, with no further Poll.
    EXPECT_EQ(abortError, "aborted");
    // Aborting a finished transfer must be accepted quietly.
    held->Abort();
    Release();

    int status = 0;
    // The returned pointer is dropped at the end of this statement, so the client itself has to
    // keep the transfer alive until its callback has run.
    client.Send({"GET", Url("/echo")})->OnComplete([&](const HttpResponse& response) { status = response.status; });
    // There is no transfer left to hand to Drive, so the loop watches the status the callback
    // writes.
    for (int frame = 0; frame < 5000 && status == 0; ++frame) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(status, 200);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, OfflineRequestsFailAtTheNextPoll) {
    EXPECT_TRUE(HttpClient::NetworkReachable());
    HttpClient::SetOffline(true);
    EXPECT_FALSE(HttpClient::NetworkReachable());
    HttpClient client;
    auto transfer = client.Send({"GET", Url("/echo")});
    // The failure waits for a Poll instead of happening inside Send, which leaves the caller time
    // to attach its callback.
    EXPECT_FALSE(transfer->Done());
    client.Poll();
    EXPECT_TRUE(transfer->Done());
    EXPECT_EQ(transfer->Error(), "network unreachable");
    HttpClient::SetOffline(false);
    EXPECT_TRUE(HttpClient::NetworkReachable());
}

TEST_F(HttpClientTest, ALatencyHoldsTheReplyUntilEngineTimeHasPassed) {
    HttpClient::SetLatency(0.5);
    HttpClient client;
    auto transfer = client.Send({"GET", Url("/echo")});
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls without stepping the engine, so engine time stands still while the reply arrives.
    // OnTheWire drops to zero then, whereas InFlight still counts the held reply.
    while (client.OnTheWire() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(client.OnTheWire(), 0u);
    // Answered, but held: still in flight until half a second of steps has run.
    EXPECT_FALSE(transfer->Done());
    EXPECT_EQ(client.InFlight(), 1u);
    // At 60 steps a second 29 steps are about 0.483 s, just short of the latency; the thirtieth
    // reaches 0.5.
    Runtime::Advance(29);
    client.Poll();
    EXPECT_FALSE(transfer->Done());
    Runtime::Advance(1);
    client.Poll();
    ASSERT_TRUE(transfer->Done());
    EXPECT_EQ(transfer->Status(), 200);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, QuittingTakesInTheRepliesItWaitsForAndEndsOnceTheyAreIn) {
    // A save on its way out as the game quits: its reply comes a moment later.
    TaskCompletionSource<std::string> reply;
    // Uses the shared client because NotifyQuit has to poll it; the test never does so itself.
    auto transfer = Web::Client().Send({"GET", Url("/held")});
    // Captures the source by copy; the copy shares its state with the one outside, where the
    // result is read.
    transfer->OnComplete([reply](const HttpResponse& response) { reply.SetResult(response.body); });
    // Lets the reply go while the main thread is inside NotifyQuit, so only the quit path can take
    // it in.
    std::thread server([this] {
        std::this_thread::sleep_for(200ms);
        Release();
    });
    auto started = std::chrono::steady_clock::now();
    Runtime::NotifyQuit();
    auto took = std::chrono::steady_clock::now() - started;
    server.join();
    ASSERT_TRUE(reply.Done());
    EXPECT_EQ(reply.GetTask().Result(), "late");
    // Well inside the bound quitting allows, which is two seconds.
    EXPECT_LT(took, 1500ms);
}

}  // namespace
}  // namespace eng
