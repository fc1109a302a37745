#include "engine/net/web.h"

#include "engine/scene/runtime.h"

namespace eng {

HttpClient& Web::Client() {
    static HttpClient* client = [] {
        auto* made = new HttpClient();
        Runtime::Hook(Phase::Input, [made] { made->Poll(); });
        return made;
    }();
    return *client;
}

}  // namespace eng
