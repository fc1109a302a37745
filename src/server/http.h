#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantorel {

struct HttpRequest {
    std::string method;
    std::string path;  // decoded, without the query
    std::multimap<std::string, std::string> params;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    std::smatch matches;  // of the route's pattern against `path`

    bool has_param(const std::string& name) const { return params.count(name) > 0; }
    std::string get_param_value(const std::string& name) const;
    std::string get_header_value(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;

    void set_content(std::string text, std::string type) {
        body = std::move(text);
        contentType = std::move(type);
    }
    void set_header(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
};

// What one peer and one request may take before the server stops listening to them. A request is read
// whole before a worker sees it, so a slow client holds a place in the wait list and never a worker.
struct HttpLimits {
    std::size_t maxHead = 16 * 1024;                // request line and headers
    std::size_t maxBody = 4 * 1024 * 1024;          // by Content-Length
    std::chrono::milliseconds requestTime{10'000};  // from a request's first byte to its last
    std::chrono::milliseconds idleTime{5'000};      // a kept-alive connection waiting for its next request
    std::chrono::milliseconds writeTime{5'000};     // to take the whole reply
    std::size_t perPeer = 128;                      // connections of one address
    std::size_t total = 1024;                       // connections in all
    std::size_t workers = 16;
};

// A small HTTP/1.1 server on loopback: one thread gathers requests from every connection and a few
// workers answer whole ones. Bodies come with a Content-Length; there is no chunked upload.
class HttpServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    // True when it has answered the request itself.
    using PreRouting = std::function<bool(const HttpRequest&, HttpResponse&)>;
    using PostRouting = std::function<void(const HttpRequest&, HttpResponse&)>;
    // Fills a reply of 400 and more that has no body yet.
    using ErrorHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

    explicit HttpServer(HttpLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void Get(const std::string& pattern, Handler handler) { Route("GET", pattern, std::move(handler)); }
    void Post(const std::string& pattern, Handler handler) { Route("POST", pattern, std::move(handler)); }
    void Patch(const std::string& pattern, Handler handler) { Route("PATCH", pattern, std::move(handler)); }
    void Delete(const std::string& pattern, Handler handler) { Route("DELETE", pattern, std::move(handler)); }
    void SetPreRouting(PreRouting handler) { preRouting_ = std::move(handler); }
    void SetPostRouting(PostRouting handler) { postRouting_ = std::move(handler); }
    void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

    // Listens on 127.0.0.1 (port 0 takes a free one) and serves on threads of its own; the port, or -1.
    int Start(int port);
    // Ends every connection at once; a reply being written is cut.
    void Stop();

private:
    struct Connection;
    struct Route_ {
        std::string method;
        std::regex pattern;
        Handler handler;
    };

    void Route(const std::string& method, const std::string& pattern, Handler handler);
    void Gather();
    void Work();
    void Answer(Connection& connection, HttpRequest& request, bool keepAlive);
    // Reads what arrived; false when the connection is done with.
    bool Receive(Connection& connection);
    // When a request is whole in the buffer the connection leaves for a worker (`owner` is then empty);
    // a malformed one is refused (its socket is then -1).
    void TakeRequest(std::unique_ptr<Connection>& owner);
    void Refuse(Connection& connection, int status, const char* message);
    void Wake();

    HttpLimits limits_;
    std::vector<Route_> routes_;
    PreRouting preRouting_;
    PostRouting postRouting_;
    ErrorHandler errorHandler_;

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::thread gatherer_;
    std::vector<std::thread> workers_;

    std::mutex lock_;
    std::condition_variable ready_;
    bool stopping_ = false;
    // Connections whose request is whole, waiting for a worker, with their request.
    std::deque<std::pair<std::unique_ptr<Connection>, HttpRequest>> jobs_;
    // Connections a worker has answered that wait for their next request.
    std::vector<std::unique_ptr<Connection>> returned_;
    // Connections a worker holds now, so that stopping can end them.
    std::vector<int> answering_;
    std::map<std::string, std::size_t> perPeer_;
    std::size_t open_ = 0;
};

}  // namespace vantorel
