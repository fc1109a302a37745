#include "engine/net/web.h"

#include <chrono>
#include <thread>

#include "engine/scene/runtime.h"

namespace eng {

namespace {
HttpClient* started = nullptr;
}  // namespace

HttpClient& Web::Client() {
    static HttpClient* client = [] {
        auto* made = new HttpClient();
        Runtime::Hook(Phase::Replies, [made] { made->Poll(); });
        // What the step asked for goes out before the loop rests.
        Runtime::Hook(Phase::AfterDestroy, [made] { made->Pump(); });
        started = made;
        return made;
    }();
    return *client;
}

void Web::Rest(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const double left = std::chrono::duration<double>(until - Clock::now()).count();
        if (left <= 0) return;
        if (!started || started->OnTheWire() == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            return;
        }
        // Whatever woke the wait (news or curl's own timers), the transfers
        // move on; the tasks their replies finished go on now.
        started->WaitForNews(left);
        started->Poll();
        Runtime::RunPosted();
        started->Pump();
    }
}

}  // namespace eng
