#include "engine/net/web.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/task.h"
#include "engine/scene/runtime.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("say"), "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        server.stop();
        thread.join();
        Runtime::Shutdown();
    }

    /// One request as the game's request layer awaits it.
    Task<std::string> Get(std::string say) {
        TaskCompletionSource<std::string> reply;
        Web::Client()
            .Send({.url = "http://127.0.0.1:" + std::to_string(port) + "/echo?say=" + say})
            ->OnComplete([reply](const HttpResponse& response) { reply.SetResult(response.body); });
        return reply.GetTask();
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(WebTest, AChainOfRequestsRunsOnWhileTheLoopRests) {
    // Each link waits for the reply before it sends the next request: with
    // replies taken in only at the start of a step, three links take three
    // steps. Resting takes each in as it comes.
    auto chain = [this]() -> Task<std::string> {
        std::string said = co_await Get("one");
        said += co_await Get("two");
        said += co_await Get("three");
        co_return said;
    };
    Task<std::string> task = chain();
    Web::Client().Pump();
    const std::uint64_t frame = Runtime::Frame();
    for (int rest = 0; rest < 100 && !task.Done(); ++rest) Web::Rest(0.015);
    ASSERT_TRUE(task.Done());
    EXPECT_EQ(task.Result(), "onetwothree");
    EXPECT_EQ(Runtime::Frame(), frame) << "no step ran";

    // A rest with nothing on the wire lasts its time and no more.
    const auto quiet = std::chrono::steady_clock::now();
    Web::Rest(0.02);
    const double rested = std::chrono::duration<double>(std::chrono::steady_clock::now() - quiet).count();
    EXPECT_GE(rested, 0.019);
    EXPECT_LT(rested, 0.2);
}

}  // namespace
}  // namespace eng
