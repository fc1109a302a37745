#include "engine/net/web.h"

#include "engine/scene/runtime.h"

namespace eng {

HttpClient& Web::Client() {
    static HttpClient* client = [] {
        auto* made = new HttpClient();
        Runtime::Hook(Phase::Replies, [made] { made->Poll(); });
        // What the step asked for goes out before the loop rests.
        Runtime::Hook(Phase::AfterDestroy, [made] { made->Pump(); });
        return made;
    }();
    return *client;
}

}  // namespace eng
