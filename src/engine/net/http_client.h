#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct HttpHeader {
    std::string name;
    std::string value;
};

/// What to send: any method ("GET", "POST", "PATCH", "DELETE", ...).
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    /// Seconds for the whole transfer, connecting included.
    double timeoutSeconds = 30;
    /// Seconds to make the connection; 0: only the whole transfer's limit.
    double connectSeconds = 0;
    /// Whole seconds in which nothing at all may come or go once connected
    /// (a server that took the request and never answers); 0: no such limit.
    long idleSeconds = 0;
};

/// What came back. A reply with an error status is still a reply; `error`
/// is set only when none arrived (time-out, refused, name lookup, TLS,
/// aborted), and then `status` is 0.
struct HttpResponse {
    int status = 0;
    std::vector<HttpHeader> headers;
    std::string body;
    std::string error;
    /// No reply came in time: the connection or the transfer stalled.
    bool timedOut = false;

    /// The first header of that name, in any letter case.
    std::optional<std::string_view> Header(std::string_view name) const;
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient;

/// One request under way. It is driven by its client's `Poll` and finishes
/// there, on the main loop. It runs to its end even when nobody holds it.
class HttpTransfer final {
public:
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool Done() const { return done_; }
    const HttpRequest& Request() const { return request_; }
    const HttpResponse& Response() const { return response_; }
    int Status() const { return response_.status; }
    std::optional<std::string_view> Header(std::string_view name) const { return response_.Header(name); }
    const std::string& Body() const { return response_.body; }
    const std::string& Error() const { return response_.error; }

    /// How much of the request's body has gone out, 0 to 1: 1 once the
    /// transfer is done or when it has no body.
    float UploadProgress() const;

    /// Stops the transfer; it finishes at once with the error "aborted".
    /// Harmless when it is already done.
    void Abort();
    /// Called once when the transfer finishes; at once when it already has.
    /// A later call replaces an earlier callback that has not run yet.
    void OnComplete(std::function<void(const HttpResponse&)> callback);

private:
    friend class HttpClient;
    struct Native;
    explicit HttpTransfer(HttpRequest request);
    void Finish();

    HttpRequest request_;
    HttpResponse response_;
    bool done_ = false;
    double sentAt_ = 0;  ///< engine seconds
    std::function<void(const HttpResponse&)> onComplete_;
    std::unique_ptr<Native> native_;
};

/// The web client of the main loop: requests never block it, verify TLS
/// certificates and have a transport time-out. `Poll` once a frame moves
/// every transfer on without waiting and runs the completions; `Pump`
/// between polls only moves them on.
class HttpClient final {
public:
    /// Connections open to one host at a time; further requests wait their turn.
    static constexpr long MaxConnectionsPerHost = 6;

    HttpClient();
    /// Aborts what is still under way.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpTransfer> Send(HttpRequest request);
    void Poll();
    /// Moves the transfers on without finishing any and without waiting:
    /// connects, sends what is ready and takes in what has come. Run at the
    /// end of a step, it puts the step's requests on the wire while the loop
    /// rests, so that their replies are in by the next `Poll`.
    void Pump();
    /// Waits up to `seconds` for news of a transfer on the wire (a reply
    /// coming in, a connection made); false when none came or none is on the
    /// wire. `Poll` then finishes what has come in.
    bool WaitForNews(double seconds);
    /// Requests not finished yet, those held back by the latency included.
    std::size_t InFlight() const;
    /// Requests still waiting for their reply from the network.
    std::size_t OnTheWire() const;

    /// Whether any network interface is up. Loopback counts: the local
    /// back-end is reached through it.
    static bool NetworkReachable();
    /// Cuts the network off for the process (a developer's switch): requests
    /// sent meanwhile fail at the next `Poll`, and nothing is reachable.
    static void SetOffline(bool offline);
    /// Holds every reply back until this many seconds of engine time have
    /// passed since its request was sent (a developer's switch for testing
    /// slow networks; 0 turns it off).
    static void SetLatency(double seconds);

private:
    friend class HttpTransfer;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
