#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/web.h"
#include "engine/scene/runtime.h"
#include "game/backend/json_environment.h"
#include "game/backend/request.h"

namespace Drovenix::Server {
namespace {

/// A loopback peer that takes one request at a time, keeps what came (the
/// header lines in their order and the body) and answers with a set status
/// and body. It reads a body slowly when told to, as a far peer would.
class Peer final {
public:
    Peer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Peer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/"; }
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        reply_ = std::move(body);
    }
    void ReadSlowly() { slow_ = true; }
    std::vector<std::string> HeaderNames() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    std::string Header(const std::string& name) const {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) return values_[i];
        return {};
    }
    std::string RequestLine() const {
        std::lock_guard lock(mutex_);
        return line_;
    }

private:
    void Serve() {
        while (!stop_) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            Take(connection);
            ::close(connection);
        }
    }
    void Take(int connection) {
        std::string text;
        char buffer[4096];
        std::size_t end = std::string::npos;
        while ((end = text.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        std::vector<std::string> names, values;
        std::size_t length = 0;
        std::size_t at = text.find("\r\n");
        const std::string line = text.substr(0, at);
        while (at < end) {
            const std::size_t next = text.find("\r\n", at + 2);
            const std::string header = text.substr(at + 2, next - at - 2);
            at = next;
            const std::size_t colon = header.find(':');
            if (colon == std::string::npos) continue;
            std::string name = header.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            std::string value = header.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            if (name == "content-length") length = std::stoul(value);
            names.push_back(name);
            values.push_back(value);
        }
        std::size_t body = text.size() - (end + 4);
        while (body < length) {
            if (slow_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const ssize_t got = ::recv(connection, buffer, slow_ ? 1024 : sizeof buffer, 0);
            if (got <= 0) return;
            body += static_cast<std::size_t>(got);
        }
        std::string reply;
        {
            std::lock_guard lock(mutex_);
            line_ = line;
            names_ = std::move(names);
            values_ = std::move(values);
            reply = "HTTP/1.1 " + std::to_string(status_) +
                    " Answer\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply_.size()) +
                    "\r\nConnection: close\r\n\r\n" + reply_;
        }
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> slow_{false};
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string reply_ = "{}";
    std::string line_;
    std::vector<std::string> names_, values_;
};

struct Record {
    std::string message;
    int count = 0;
    std::vector<int> items;
    static void Describe(eng::Schema<Record>& schema) {
        schema.Field("message", &Record::message).Field("count", &Record::count).Field("items", &Record::items);
    }
};

class JsonRequests : public ::testing::Test {
protected:
    void TearDown() override { eng::Runtime::Shutdown(); }
    template <class T>
    static T Await(eng::Task<T> task) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.Done() && std::chrono::steady_clock::now() < until) {
            eng::Runtime::Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(task.Done());
        return task.Result();
    }
    /// The task's failure, rethrown for EXPECT_THROW.
    template <class T>
    static void Finish(eng::Task<T> task) {
        (void)Await(std::move(task));
    }
    Peer peer;
};

TEST_F(JsonRequests, HeadersGoOutAsAuthorizationTheExtrasInOrderThenAcceptAndContentType) {
    auto basic = std::make_shared<const Basic>("Aladdin", "open sesame");
    JsonGetRequest get(peer.Base(), basic, {{"x-first", "1"}, {"x-second", "2"}});
    Await(get.Send("players?filter[publicId]=a_b"));
    std::vector<std::string> ours;
    for (const std::string& name : peer.HeaderNames())
        if (name == "authorization" || name.starts_with("x-") || name == "accept" || name == "content-type")
            ours.push_back(name);
    EXPECT_EQ(ours, (std::vector<std::string>{"authorization", "x-first", "x-second", "accept", "content-type"}));
    EXPECT_EQ(peer.Header("authorization"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(peer.RequestLine(), "GET /api/players?filter%5BpublicId%5D=a_b HTTP/1.1");

    // Each provider's value, one header whatever the extras say.
    JsonDeleteRequest remove(peer.Base(), std::make_shared<const ApiKey>("x-api-key", "k1"),
                             {{"authorization", "dropped"}});
    Await(remove.Send("players/3"));
    EXPECT_EQ(peer.Header("authorization"), "x-api-key: k1");
    const std::vector<std::string> names = peer.HeaderNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "authorization"), 1);
    JsonPostRequest post(peer.Base(), std::make_shared<const BearerToken>("t0k"));
    Await(post.Send("analytics", std::string("[]")));
    EXPECT_EQ(peer.Header("authorization"), "Bearer t0k");
    EXPECT_TRUE(peer.RequestLine().starts_with("POST /api/analytics "));
}

TEST_F(JsonRequests, BasicEncodesTheNameAndPasswordAsLatin1) {
    // "ü" is one byte, 0xFC; a character beyond Latin-1 becomes "?".
    EXPECT_EQ(Basic("\xC3\xBC", "").authorization, "/Do=");
    EXPECT_EQ(Basic("a\xE2\x82\xAC", "b").authorization, "YT86Yg==");
    EXPECT_EQ(Basic("", "").authorization, "Og==");
}

TEST_F(JsonRequests, RepliesReadAsObjectsArraysAndRecords) {
    JsonGetRequest get(peer.Base());
    // An array read as an object is kept as text under "data"; as an array it is the array.
    peer.Answer(200, "[1, 2, 3]");
    JsonReply object = Await(get.Send("rankings"));
    EXPECT_EQ(object->Root().Find("data")->String(), "[1, 2, 3]");
    JsonReply array = Await(get.SendArray("rankings"));
    ASSERT_TRUE(array->Root().IsArray());
    EXPECT_EQ(array->Root().Size(), 3u);
    // The same array read as a record's member through a wrapper.
    const Record wrapped = Await(get.Send<Record>("rankings", "items", {}));
    EXPECT_EQ(wrapped.items, (std::vector<int>{1, 2, 3}));

    // A record: its members by name, the others ignored.
    peer.Answer(200, R"({"message": "hi", "count": 4, "unknown": {"deep": true}})");
    const Record record = Await(get.Send<Record>("players/1"));
    EXPECT_EQ(record.message, "hi");
    EXPECT_EQ(record.count, 4);
    EXPECT_THROW(Finish(get.SendArray("players/1")), std::exception);

    // No body at all: the empty record, nothing read.
    peer.Answer(200, "");
    const Record empty = Await(get.Send<Record>("players/1"));
    EXPECT_EQ(empty.count, 0);
    // Text that is no JSON fails the typed read with the reader's error, not as a refused request.
    peer.Answer(200, "plain words");
    try {
        Finish(get.Send<Record>("players/1"));
        ADD_FAILURE() << "a reply that does not read must fail";
    } catch (const RequestException&) {
        ADD_FAILURE() << "the reader's error, not a refusal";
    } catch (const std::exception&) {
    }
}

TEST_F(JsonRequests, AFailedRequestCarriesItsBodyForTheCallerToRead) {
    peer.Answer(409, R"({"message": "taken for today", "count": 2})");
    JsonPostRequest post(peer.Base());
    try {
        Finish(post.Send<Record, Record>("players/1/shops/virtual/daily", Record{"buy", 1, {}}));
        ADD_FAILURE() << "a 409 fails the send";
    } catch (const RequestException& failure) {
        EXPECT_EQ(failure.response.code, 409);
        EXPECT_EQ(failure.response.result, RequestResult::ProtocolError);
        ASSERT_TRUE(failure.response.error);
        const Record body = failure.response.error->ToObject<Record>();
        EXPECT_EQ(body.message, "taken for today");
        EXPECT_EQ(body.count, 2);
        EXPECT_EQ(failure.response.error->Message(), "taken for today");
    }
    // A body that is not a record's JSON fails the read; no body reads as the empty record.
    EXPECT_THROW(ResponseError("HTTP/1.1 500", std::string("<html>")).ToObject<Record>(), std::exception);
    EXPECT_EQ(ResponseError("no reply", std::nullopt).ToObject<Record>().count, 0);
}

TEST_F(JsonRequests, BodiesAreATextAsGivenAnIndentedObjectOrACompactRecord) {
    EXPECT_EQ(JsonUploadRequest::ToHandler(std::string("{\"a\":1}")), "{\"a\":1}");
    eng::JsonDocument object;
    object.Writer().Member("a").Integer(1);
    EXPECT_NE(JsonUploadRequest::ToHandler(object).find('\n'), std::string::npos);
    const std::string record = JsonUploadRequest::ToHandler(Record{"\xC3\xBC", 2, {7}});
    EXPECT_EQ(record.find('\n'), std::string::npos);
    EXPECT_NE(record.find("\"message\":\"\xC3\xBC\""), std::string::npos);
    EXPECT_NE(static_cast<unsigned char>(record[0]), 0xEF) << "no byte-order mark";
}

TEST_F(JsonRequests, AnUploadReportsTheShareOfItsBodySent) {
    peer.ReadSlowly();
    JsonPatchRequest patch(peer.Base());
    std::vector<float> reports;
    const std::string body = "\"" + std::string(1 << 19, 'x') + "\"";
    Await(patch.Send("players/1", body, [&](float progress) { reports.push_back(progress); }));
    ASSERT_GE(reports.size(), 3u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_GE(reports.front(), 0.0f);
    EXPECT_LT(reports.front(), 0.5f);
    EXPECT_GT(reports.back(), 0.5f);
    EXPECT_LE(reports.back(), 1.0f);
}

}  // namespace
}  // namespace Drovenix::Server

namespace Brackenspire::Vantorel {
namespace {

// The connector picks its connection when it is first read, and its own
// getters are that environment's: a later change of choice changes nothing.
TEST(Connector, PicksItsConnectionOnceAndForwardsToIt) {
    SOVantorelConnector::Configure({"http://dev.test", "d"}, {"http://live.test/", "p"});
    struct Case {
        Environments environment;
        const char* base;
    };
    const char* automatic = SOVantorelConnector::DebugBuild() ? "http://dev.test/api/" : "http://live.test//api/";
    for (const Case& c :
         {Case{Environments::Debug, "http://dev.test/api/"}, Case{Environments::Production, "http://live.test//api/"},
          Case{Environments::Auto, automatic}}) {
        SCOPED_TRACE(NameOf(c.environment));
        SOVantorelConnector connector;
        connector.environment = c.environment;
        const JsonEnvironmentInterface& env = connector;
        EXPECT_EQ(env.BaseUrl(), c.base);
        connector.environment = c.environment == Environments::Debug ? Environments::Production : Environments::Debug;
        EXPECT_EQ(env.Get().BaseUrl(), c.base);
        EXPECT_EQ(&env.Auth(), &connector.Env().Auth());
        EXPECT_EQ(&env.Delete(), &connector.Env().Delete());
    }
}

}  // namespace
}  // namespace Brackenspire::Vantorel
