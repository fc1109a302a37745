#pragma once

#include "engine/net/http_client.h"

namespace eng {

/// The program's one web client, polled once a step on the main loop.
class Web final {
public:
    static HttpClient& Client();

    /// The main loop's rest between steps, `seconds` long. A reply that comes
    /// in meanwhile is finished at once and what awaited it goes on (a
    /// finished-tasks point between steps); what that sends goes straight
    /// out. So a chain of requests to a near server is not held to one link
    /// a step.
    static void Rest(double seconds);
};

}  // namespace eng
