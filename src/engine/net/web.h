#pragma once

#include "engine/net/http_client.h"

namespace eng {

/// The program's one web client, polled once a step on the main loop.
class Web final {
public:
    static HttpClient& Client();
};

}  // namespace eng
