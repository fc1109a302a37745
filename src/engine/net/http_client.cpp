#include "engine/net/http_client.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>

#include <curl/curl.h>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace {

std::atomic<bool> offline = false;
std::atomic<double> latency = 0;

void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
    for (const HttpHeader& header : headers)
        if (EqualsIgnoreCase(header.name, name)) return std::string_view(header.value);
    return std::nullopt;
}

struct HttpTransfer::Native {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpClient::Impl* client = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    /// The last moment a byte came or went, or the connection was still being
    /// made (the connection's own limit covers that); what the idle limit counts from.
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    curl_off_t uploaded = 0;
    std::size_t received = 0;

    ~Native() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> active;
    /// Finished before they started (offline): completed at the next poll.
    std::vector<std::shared_ptr<HttpTransfer>> failed;
    /// Answered, and waiting out the latency.
    std::vector<std::shared_ptr<HttpTransfer>> held;

    /// Moves the held transfers whose latency is over to `finished`.
    void ReleaseDue(std::vector<std::shared_ptr<HttpTransfer>>& finished) {
        double now = Runtime::Now();
        std::erase_if(held, [&](std::shared_ptr<HttpTransfer>& transfer) {
            if (!transfer->done_ && now < transfer->sentAt_ + latency) return false;
            // An abort while held has finished it already.
            if (!transfer->done_) {
                transfer->done_ = true;
                finished.push_back(std::move(transfer));
            }
            return true;
        });
    }

    /// Takes a transfer off the multi handle; its easy handle goes with it.
    void Detach(HttpTransfer& transfer) {
        HttpTransfer::Native& native = *transfer.native_;
        if (native.easy) {
            curl_multi_remove_handle(multi, native.easy);
            curl_easy_cleanup(native.easy);
            native.easy = nullptr;
        }
        native.client = nullptr;
    }

    /// Whether nothing has moved on the transfer for its idle limit. Each
    /// byte in or out (headers included) starts the limit again, so a
    /// request that stops half-way or a server that takes it and never
    /// answers fails that many seconds after its last byte, however the
    /// transfer went before.
    static bool IdledOut(HttpTransfer& transfer, std::chrono::steady_clock::time_point now) {
        const long idle = transfer.request_.idleSeconds;
        HttpTransfer::Native& native = *transfer.native_;
        if (idle <= 0 || !native.easy) return false;
        curl_off_t started = 0, uploaded = 0, body = 0;
        long headers = 0;
        curl_easy_getinfo(native.easy, CURLINFO_PRETRANSFER_TIME_T, &started);
        curl_easy_getinfo(native.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        curl_easy_getinfo(native.easy, CURLINFO_SIZE_DOWNLOAD_T, &body);
        curl_easy_getinfo(native.easy, CURLINFO_HEADER_SIZE, &headers);
        const auto received = static_cast<std::size_t>(body) + static_cast<std::size_t>(headers);
        if (started == 0 || uploaded != native.uploaded || received != native.received) {
            native.uploaded = uploaded;
            native.received = received;
            native.lastActivity = now;
            return false;
        }
        return now - native.lastActivity >= std::chrono::seconds(idle);
    }

    std::shared_ptr<HttpTransfer> Release(HttpTransfer& transfer) {
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& kept) { return kept.get() == &transfer; });
        if (it == active.end()) return nullptr;
        std::shared_ptr<HttpTransfer> kept = std::move(*it);
        active.erase(it);
        return kept;
    }
};

HttpTransfer::HttpTransfer(HttpRequest request) : request_(std::move(request)), native_(std::make_unique<Native>()) {}

HttpTransfer::~HttpTransfer() = default;

float HttpTransfer::UploadProgress() const {
    if (done_ || request_.body.empty()) return 1;
    curl_off_t sent = 0;
    if (!native_->easy || curl_easy_getinfo(native_->easy, CURLINFO_SIZE_UPLOAD_T, &sent) != CURLE_OK) return 0;
    return std::clamp(static_cast<float>(sent) / static_cast<float>(request_.body.size()), 0.0f, 1.0f);
}

void HttpTransfer::Finish() {
    done_ = true;
    if (!onComplete_) return;
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    try {
        callback(response_);
    } catch (const std::exception& error) {
        LogError("Completion of {} {} failed: {}", request_.method, request_.url, error.what());
    }
}

void HttpTransfer::Abort() {
    if (done_) return;
    std::shared_ptr<HttpTransfer> keep;
    if (HttpClient::Impl* client = native_->client) {
        keep = client->Release(*this);
        client->Detach(*this);
    }
    response_ = HttpResponse{};
    response_.error = "aborted";
    Finish();
}

void HttpTransfer::OnComplete(std::function<void(const HttpResponse&)> callback) {
    onComplete_ = std::move(callback);
    if (done_) Finish();
}

namespace {

std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<HttpResponse*>(user)->body.append(data, size * count);
    return size * count;
}

std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& response = *static_cast<HttpResponse*>(user);
    std::string_view line = Trim(std::string_view(data, size * count));
    // Each status line starts a new reply (after a redirect or "100 Continue").
    if (line.starts_with("HTTP/")) {
        response.headers.clear();
    } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        response.headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return size * count;
}

/// Sets up an easy handle for the request; false when curl refuses it.
bool Configure(CURL* easy, curl_slist*& headers, char* errorText, const HttpRequest& request, HttpResponse& response) {
    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 8L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ACCEPT_ENCODING, "gzip");
    long timeout = std::max(1L, std::lround(std::clamp(request.timeoutSeconds, 0.001, 86400.0) * 1000));
    set(CURLOPT_TIMEOUT_MS, timeout);
    if (request.connectSeconds > 0)
        set(CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::lround(std::min(request.connectSeconds, 86400.0) * 1000)));
    // The idle limit is the client's own (`IdledOut`): curl's low-speed check
    // averages over several seconds, so the bytes of an upload kept a stalled
    // request alive for seconds past the limit.
    set(CURLOPT_ERRORBUFFER, errorText);
    set(CURLOPT_WRITEFUNCTION, &ReceiveBody);
    set(CURLOPT_WRITEDATA, &response);
    set(CURLOPT_HEADERFUNCTION, &ReceiveHeader);
    set(CURLOPT_HEADERDATA, &response);

    const std::string& method = request.method;
    bool sendsBody = !request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
    if (method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
        sendsBody = false;
    } else if (method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
        sendsBody = false;
    } else if (method != "POST") {
        set(CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (sendsBody) {
        set(CURLOPT_POSTFIELDS, request.body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    // No "Expect: 100-continue": it holds larger bodies back for a second.
    headers = curl_slist_append(headers, "Expect:");
    for (const HttpHeader& header : request.headers) {
        std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        headers = curl_slist_append(headers, line.c_str());
    }
    set(CURLOPT_HTTPHEADER, headers);
    return ok;
}

}  // namespace

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    InitialiseCurl();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) LogError("The web client could not start");
    // A server answers a kept-alive connection with one of its workers until
    // the connection idles out; more connections than it has workers leave
    // the extra requests waiting seconds for one. Past this many the requests
    // queue here and take the next free connection.
    if (impl_->multi) curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, MaxConnectionsPerHost);
}

HttpClient::~HttpClient() {
    auto active = std::move(impl_->active);
    active.insert(active.end(), impl_->held.begin(), impl_->held.end());
    impl_->held.clear();
    for (auto& transfer : active) {
        impl_->Detach(*transfer);
        transfer->response_ = HttpResponse{};
        transfer->response_.error = "aborted";
        transfer->done_ = true;
        // Completions would find the client gone; they are dropped.
        transfer->onComplete_ = nullptr;
    }
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request) {
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer(std::move(request)));
    auto fail = [&](std::string error) {
        transfer->response_.error = std::move(error);
        impl_->failed.push_back(transfer);
        return transfer;
    };
    if (offline) return fail("network unreachable");
    if (!impl_->multi) return fail("the web client is not running");
    CURL* easy = curl_easy_init();
    if (!easy) return fail("out of memory");
    HttpTransfer::Native& native = *transfer->native_;
    native.easy = easy;
    if (!Configure(easy, native.headers, native.errorText, transfer->request_, transfer->response_) ||
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()) != CURLE_OK ||
        curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        native.easy = nullptr;
        return fail("unsupported request: " + transfer->request_.method + " " + transfer->request_.url);
    }
    native.client = impl_.get();
    transfer->sentAt_ = Runtime::Now();
    impl_->active.push_back(transfer);
    return transfer;
}

void HttpClient::Poll() {
    std::vector<std::shared_ptr<HttpTransfer>> finished = std::move(impl_->failed);
    impl_->failed.clear();
    for (auto& transfer : finished) transfer->done_ = true;
    if (impl_->multi && !impl_->active.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            HttpTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            HttpResponse& response = transfer->response_;
            if (message->data.result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                response.status = static_cast<int>(status);
            } else {
                const char* detail = transfer->native_->errorText;
                response = HttpResponse{};
                response.error = *detail ? detail : curl_easy_strerror(message->data.result);
                response.timedOut = message->data.result == CURLE_OPERATION_TIMEDOUT;
            }
            std::shared_ptr<HttpTransfer> answered = impl_->Release(*transfer);
            impl_->Detach(*transfer);
            if (latency > 0) {
                impl_->held.push_back(std::move(answered));
                continue;
            }
            // Done before any completion runs, so that one of them cannot
            // abort a finished transfer and overwrite its reply.
            transfer->done_ = true;
            finished.push_back(std::move(answered));
        }
    }
    // What has come in was taken above; whatever still has nothing new past its idle limit has stalled.
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<HttpTransfer>> stalled;
    for (const auto& transfer : impl_->active)
        if (Impl::IdledOut(*transfer, now)) stalled.push_back(transfer);
    for (auto& transfer : stalled) {
        impl_->Release(*transfer);
        impl_->Detach(*transfer);
        transfer->response_ = HttpResponse{};
        transfer->response_.error =
            "Nothing came or went for " + std::to_string(transfer->request_.idleSeconds) + " seconds";
        transfer->response_.timedOut = true;
        transfer->done_ = true;
        finished.push_back(std::move(transfer));
    }
    impl_->ReleaseDue(finished);
    // Completions run after curl is done with its list: they may send more.
    for (auto& transfer : finished)
        if (transfer) transfer->Finish();
}

void HttpClient::Pump() {
    if (!impl_->multi || impl_->active.empty()) return;
    // A few rounds while sockets are ready at once: on a near server the
    // connection is up straight after it was asked for, and the request can
    // go out in the same pump.
    for (int round = 0; round < 4; ++round) {
        int running = 0;
        if (curl_multi_perform(impl_->multi, &running) != CURLM_OK || running == 0) return;
        int ready = 0;
        if (curl_multi_wait(impl_->multi, nullptr, 0, 0, &ready) != CURLM_OK || ready == 0) return;
    }
}

bool HttpClient::WaitForNews(double seconds) {
    if (!impl_->multi || impl_->active.empty()) return false;
    const int milliseconds = static_cast<int>(std::clamp(seconds, 0.0, 60.0) * 1000);
    int ready = 0;
    if (curl_multi_wait(impl_->multi, nullptr, 0, milliseconds, &ready) != CURLM_OK) return false;
    return ready > 0;
}

std::size_t HttpClient::InFlight() const { return impl_->active.size() + impl_->held.size(); }
std::size_t HttpClient::OnTheWire() const { return impl_->active.size(); }

// Asked every frame by the analytics: the interfaces are looked at again at
// most once a second, the developer's switch every time.
bool HttpClient::NetworkReachable() {
    if (offline) return false;
    static std::chrono::steady_clock::time_point askedAt{};
    static bool up = false;
    const auto now = std::chrono::steady_clock::now();
    if (askedAt != std::chrono::steady_clock::time_point{} && now - askedAt < std::chrono::seconds(1)) return up;
    askedAt = now;
    up = false;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    for (ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next)
        up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    freeifaddrs(interfaces);
    return up;
}

void HttpClient::SetOffline(bool value) { offline = value; }
void HttpClient::SetLatency(double seconds) { latency = std::max(0.0, seconds); }

}  // namespace eng
