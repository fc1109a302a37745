/*
 * Serves HTTP/1.x on the loopback address with one gathering thread and a pool of workers. The
 * gatherer accepts connections, collects bytes and parses them; a complete request travels with
 * its connection through jobs_ to a worker, which runs the handlers and writes the reply. A
 * kept-alive connection goes back through returned_, and a byte in the wake pipe tells the
 * gatherer to fetch it. lock_ guards the two queues, the connection counts, answering_ and
 * stopping_. Routes are read without it, so they must be registered before Start.
 */
#include "server/http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vantorel {

namespace {

using Clock = std::chrono::steady_clock;

std::string Lower(std::string text) {
    // The unsigned char matters: tolower is undefined for negative values, which a plain char can
    // hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// %XX escapes, and '+' as a space in a query.
std::string Decode(std::string_view text, bool query) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        unsigned value = 0;
        // Both digits must be present and consumed. "%2F" becomes "/", while "%2" at the end and
        // "%4G" pass through unchanged.
        if (c == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += query && c == '+' ? ' ' : c;
        }
    }
    return out;
}

// Splits before decoding, so an escaped separator stays inside its value: "a=1&&b&c=x%26y" gives a
// = "1", b = "" and c = "x&y". Empty pairs are skipped, and repeated names are all kept.
void ReadQuery(std::string_view query, std::multimap<std::string, std::string>& params) {
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        if (!pair.empty()) {
            const size_t equals = pair.find('=');
            params.emplace(Decode(pair.substr(0, equals), true),
                           equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1), true));
        }
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
}

const char* Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 402:
            return "Payment Required";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string Serialize(const HttpResponse& res, bool keepAlive) {
    std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + Reason(res.status) + "\r\n";
    if (!res.contentType.empty()) out += "Content-Type: " + res.contentType + "\r\n";
    // On a kept-alive connection this length is how the client finds the end of the body, so it is
    // written even for an empty one.
    out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
    for (const auto& [name, value] : res.headers) out += name + ": " + value + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    out += res.body;
    return out;
}

// Writes all of `data` before the deadline; false when the peer is gone or too slow to take it.
bool WriteAll(int socket, std::string_view data, Clock::time_point deadline) {
    while (!data.empty()) {
        // Without MSG_NOSIGNAL, writing to a peer that has closed would raise SIGPIPE and by
        // default end the process.
        const ssize_t sent = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            data.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        // The deadline is looked at only when a send made no progress. After the wait the loop
        // just sends again, which also brings out any error on the socket.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd wait{socket, POLLOUT, 0};
        if (::poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    }
    return true;
}

}  // namespace

std::string HttpRequest::get_param_value(const std::string& name) const {
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

// TakeRequest stores header names in lower case, so only the wanted name is lowered here. The
// first of several equal headers wins, and a missing one reads like an empty one.
std::string HttpRequest::get_header_value(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : headers)
        if (key == wanted) return value;
    return {};
}

// Has one owner at a time: the gatherer's list, jobs_, a worker or returned_. That is why its
// fields are used without lock_. A socket of -1 means closed but still counted; the owner must
// then give back its place in perPeer_ and open_.
struct HttpServer::Connection {
    int socket = -1;
    std::string peer;
    std::string in;           // what arrived and is not yet a request
    Clock::time_point since;  // idle since, or the current request's first byte
    bool started = false;     // a request has begun to arrive
    bool continued = false;   // "100 Continue" went out for it
    bool keepAlive = false;   // of the request a worker holds
    // A body too large to take is read and dropped, so that its client hears the refusal.
    std::size_t discard = 0;
};

HttpServer::HttpServer(HttpLimits limits) : limits_(limits) {}

HttpServer::~HttpServer() { Stop(); }

// Routes are tried in the order they were added and the pattern must match the whole path, so a
// specific pattern belongs before a general one that also fits.
void HttpServer::Route(const std::string& method, const std::string& pattern, Handler handler) {
    routes_.push_back({method, std::regex(pattern), std::move(handler)});
}

// Returns the port really bound, or -1 on failure. Port 0 lets the system choose one, which
// getsockname then reads back.
int HttpServer::Start(int port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return -1;
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t size = sizeof address;
    // The pipe is made last, so a failure anywhere in this chain leaves only the listener to
    // close.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 512) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
        ::close(listener_);
        listener_ = -1;
        return -1;
    }
    gatherer_ = std::thread([this] { Gather(); });
    for (size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Work(); });
    return ntohs(address.sin_port);
}

void HttpServer::Stop() {
    {
        std::lock_guard guard(lock_);
        // A repeated call, or one without a successful Start, has nothing to do.
        if (stopping_ || listener_ < 0) return;
        stopping_ = true;
        // Cuts the replies under way: their workers find the peer gone.
        for (const int socket : answering_) ::shutdown(socket, SHUT_RDWR);
    }
    ready_.notify_all();
    Wake();
    if (gatherer_.joinable()) gatherer_.join();
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
    // The threads have ended, so the queues are touched without the lock. Requests that no worker
    // took are dropped unanswered.
    for (auto& job : jobs_) ::close(job.first->socket);
    for (auto& connection : returned_) ::close(connection->socket);
    jobs_.clear();
    returned_.clear();
    for (int& fd : wake_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ::close(listener_);
    listener_ = -1;
}

void HttpServer::Wake() {
    if (wake_[1] < 0) return;
    const char byte = 1;
    // The pipe does not block. If it is full, a wake-up is already pending, so a failed write
    // loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
}

void HttpServer::Gather() {
    std::vector<std::unique_ptr<Connection>> waiting;
    // Closes the socket if it is still open and gives back its counts; the caller removes the
    // connection from its list. It takes lock_ itself, so it is called with the lock free.
    auto forget = [this](Connection& connection) {
        if (connection.socket >= 0) ::close(connection.socket);
        std::lock_guard guard(lock_);
        if (--perPeer_[connection.peer] == 0) perPeer_.erase(connection.peer);
        --open_;
    };
    // The longest-waiting connection of that peer (or of anyone) makes room for a newcomer: a request
    // that arrives whole at once is never the one dropped.
    auto evict = [&](const std::string* peer) {
        auto oldest = waiting.end();
        for (auto it = waiting.begin(); it != waiting.end(); ++it)
            if ((!peer || (*it)->peer == *peer) && (oldest == waiting.end() || (*it)->since < (*oldest)->since))
                oldest = it;
        // Only connections held by this thread can be dropped. When the matching ones are all with
        // workers or queued for them, this returns false and the newcomer is closed instead.
        if (oldest == waiting.end()) return false;
        forget(**oldest);
        waiting.erase(oldest);
        return true;
    };
    std::vector<pollfd> polled;
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (stopping_) break;
            for (auto& connection : returned_) {
                connection->since = Clock::now();
                // Bytes left over from the previous read belong to the next request, so the
                // request time limit applies to them at once instead of the idle limit.
                connection->started = !connection->in.empty();
                connection->continued = false;
                waiting.push_back(std::move(connection));
            }
            returned_.clear();
        }
        // A kept-alive connection may hold the next request already.
        for (size_t i = 0; i < waiting.size();) {
            // TakeRequest leaves one of three states: a null pointer when the request went to a
            // worker, a socket of -1 when it was refused, or a connection that still waits for
            // bytes. Only the last stays in the list.
            if (!waiting[i]->in.empty()) TakeRequest(waiting[i]);
            if (waiting[i] && waiting[i]->socket < 0) forget(*waiting[i]);
            if (waiting[i] && waiting[i]->socket >= 0)
                ++i;
            else
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        }

        const auto now = Clock::now();
        // Sleeps for a second at most, and less when a connection's deadline comes sooner.
        auto next = now + std::chrono::seconds(1);
        for (auto it = waiting.begin(); it != waiting.end();) {
            Connection& connection = **it;
            const auto deadline = connection.since + (connection.started ? limits_.requestTime : limits_.idleTime);
            if (deadline > now) {
                next = std::min(next, deadline);
                ++it;
                continue;
            }
            // A half-sent request is told why; a connection that was merely idle is closed without
            // a word.
            if (connection.started) Refuse(connection, 408, "the request took too long to arrive");
            forget(connection);
            it = waiting.erase(it);
        }

        // Slot 0 is the wake pipe, slot 1 the listener, and slot i + 2 belongs to waiting[i]. The
        // list must keep its order until the results have been read.
        polled.assign({{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}});
        for (const auto& connection : waiting) polled.push_back({connection->socket, POLLIN, 0});
        // The cast cuts off fractions, so one is added: with 0.4 ms left, poll would otherwise get
        // 0 and spin until the deadline.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        if (::poll(polled.data(), polled.size(), static_cast<int>(wait)) < 0 && errno != EINTR) break;

        if (polled[0].revents) {
            char drain[64];
            // Several wake-ups may have piled up; the pipe is emptied so that the next poll does
            // not return for old ones.
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        // Connections first, so that the newcomers below do not shift the list under them.
        std::vector<std::unique_ptr<Connection>> kept;
        for (size_t i = 0; i < waiting.size(); ++i) {
            auto& connection = waiting[i];
            if (polled[i + 2].revents == 0) {
                kept.push_back(std::move(connection));
                continue;
            }
            if (!Receive(*connection)) {
                forget(*connection);
                continue;
            }
            TakeRequest(connection);
            if (!connection) continue;
            if (connection->socket < 0) {
                forget(*connection);
                continue;
            }
            kept.push_back(std::move(connection));
        }
        waiting = std::move(kept);

        if (polled[1].revents) {
            // Takes the whole backlog, until accept4 has no more to give.
            for (;;) {
                sockaddr_in address{};
                socklen_t size = sizeof address;
                const int socket =
                    ::accept4(listener_, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (socket < 0) break;
                char text[INET_ADDRSTRLEN] = {};
                ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
                const std::string peer = text;
                bool full = false;
                {
                    std::lock_guard guard(lock_);
                    full = perPeer_[peer] >= limits_.perPeer;
                }
                // A peer at its limit displaces its own oldest connection, not someone else's.
                // This also lowers open_, so the total is read only afterwards.
                if (full && !evict(&peer)) {
                    ::close(socket);
                    continue;
                }
                {
                    std::lock_guard guard(lock_);
                    full = open_ >= limits_.total;
                }
                if (full && !evict(nullptr)) {
                    ::close(socket);
                    continue;
                }
                const int yes = 1;
                ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                auto connection = std::make_unique<Connection>();
                connection->socket = socket;
                connection->peer = peer;
                connection->since = Clock::now();
                {
                    std::lock_guard guard(lock_);
                    ++perPeer_[peer];
                    ++open_;
                }
                waiting.push_back(std::move(connection));
            }
        }
    }
    // Covers only the connections waiting here; those in jobs_ and returned_ are left to Stop.
    for (auto& connection : waiting) forget(*connection);
}

// Reads until the socket has no more for now. False means the peer closed or failed; true may also
// come with a socket of -1 after a refusal, which the caller has to check.
bool HttpServer::Receive(Connection& connection) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::recv(connection.socket, buffer, sizeof buffer, 0);
        if (got > 0 && connection.discard > 0) {
            // The min keeps the unsigned count from wrapping: with 100 bytes to drop and 500
            // received, it becomes 0.
            connection.discard -= std::min(connection.discard, static_cast<size_t>(got));
            if (connection.discard == 0) Refuse(connection, 413, "the body is too large");
            if (connection.socket < 0) return true;
            continue;
        }
        if (got > 0) {
            // Only the first byte starts the request's clock. Later bytes do not extend it, so a
            // request that trickles in still ends in a 408.
            if (!connection.started) {
                connection.started = true;
                connection.since = Clock::now();
            }
            connection.in.append(buffer, static_cast<size_t>(got));
            if (connection.in.size() > limits_.maxHead + limits_.maxBody) return true;  // judged by TakeRequest
            continue;
        }
        if (got == 0) return false;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

// Takes at most one request. If bytes are missing it returns and parses the head afresh on the
// next call. Requests sent ahead stay in the buffer until the connection comes back from its
// worker, which keeps the replies in order.
void HttpServer::TakeRequest(std::unique_ptr<Connection>& owner) {
    Connection& connection = *owner;
    if (connection.discard > 0 || connection.socket < 0) return;
    std::string& in = connection.in;
    const size_t headEnd = in.find("\r\n\r\n");
    if (headEnd == std::string::npos || headEnd > limits_.maxHead) {
        // Reached both when the head's end lies too far in and when it has not been found; in the
        // second case a short buffer just waits for more.
        if (in.size() > limits_.maxHead) Refuse(connection, 431, "the request's headers are too large");
        return;
    }
    HttpRequest request;
    // A view into the buffer, as are the line and target cut from it. The request takes copies, so
    // the buffer may be changed once parsing is over.
    const std::string_view head(in.data(), headEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const size_t first = line.find(' ');
    const size_t last = line.rfind(' ');
    // For "GET /a HTTP/1.1" first is 3 and last is 6, which leaves "/a" as the target. A line with
    // a single space has last == first and is refused.
    if (first == std::string_view::npos || last == first || line.substr(last + 1).rfind("HTTP/1.", 0) != 0) {
        Refuse(connection, 400, "the request line is malformed");
        return;
    }
    request.method = std::string(line.substr(0, first));
    const std::string_view target = line.substr(first + 1, last - first - 1);
    const bool http10 = line.substr(last + 1) == "HTTP/1.0";
    const size_t question = target.find('?');
    // The query is split off before decoding, so an escaped "?" stays part of the path.
    request.path = Decode(target.substr(0, question), false);
    if (question != std::string_view::npos) ReadQuery(target.substr(question + 1), request.params);

    // lineEnd stands at the break before the next header and becomes npos with the last one. A
    // head of just the request line skips the loop.
    while (lineEnd != std::string_view::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view header =
            head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
        const size_t colon = header.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            Refuse(connection, 400, "a header line is malformed");
            return;
        }
        request.headers.emplace_back(Lower(std::string(header.substr(0, colon))), Trim(header.substr(colon + 1)));
    }
    // Transfer codings such as chunked are not decoded here, so the body's end could not be found.
    if (!request.get_header_value("transfer-encoding").empty()) {
        Refuse(connection, 411, "a body needs a Content-Length");
        return;
    }
    size_t length = 0;
    const std::string lengthText = request.get_header_value("content-length");
    if (!lengthText.empty()) {
        const auto [end, ec] = std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
        // The whole text has to be digits that fit: "12x", "-1" and a number too big for size_t
        // are all refused.
        if (ec != std::errc() || end != lengthText.data() + lengthText.size()) {
            Refuse(connection, 400, "the Content-Length is not a number");
            return;
        }
        if (length > limits_.maxBody) {
            // A body not far beyond the bound is read and dropped, so that its client hears the refusal;
            // a larger one is refused as soon as it is announced.
            const size_t arrived = in.size() - std::min(in.size(), headEnd + 4);
            // With a maxBody of 1000, a body of 1500 of which 300 have arrived leaves 1200 to
            // drop, while one of 2500 is refused at once. So is a body that has already arrived
            // whole, since nothing is left to drop.
            connection.discard = length <= 2 * limits_.maxBody ? length - std::min(length, arrived) : 0;
            in.clear();
            if (connection.discard == 0) Refuse(connection, 413, "the body is too large");
            return;
        }
    }
    const size_t bodyStart = headEnd + 4;
    if (in.size() < bodyStart + length) {
        // This point is passed again with each new piece of the body; the flag keeps the interim
        // reply to one per request.
        if (!connection.continued && Lower(request.get_header_value("expect")) == "100-continue") {
            connection.continued = true;
            static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            WriteAll(connection.socket, kContinue, Clock::now() + limits_.writeTime);
        }
        return;
    }
    request.body = in.substr(bodyStart, length);
    // Removes only this request; what follows is the start of the next one.
    in.erase(0, bodyStart + length);
    const std::string connectionHeader = Lower(request.get_header_value("connection"));
    // HTTP/1.0 closes unless asked to keep the connection, later versions keep it unless asked to
    // close.
    connection.keepAlive = http10 ? connectionHeader == "keep-alive" : connectionHeader != "close";
    {
        std::lock_guard guard(lock_);
        // Once lock_ is released the connection belongs to a worker, so the references above must
        // not be used any more. The null owner tells the gatherer.
        jobs_.emplace_back(std::move(owner), std::move(request));
    }
    ready_.notify_one();
}

// Answers and closes without a handler; the caller still has to give back the counts. The message
// goes into the JSON unescaped, so it must contain no quotes or backslashes.
void HttpServer::Refuse(Connection& connection, int status, const char* message) {
    HttpRequest none;
    HttpResponse res;
    res.status = status;
    res.set_content(std::string("{\"message\":\"") + message + "\"}", "application/json");
    if (postRouting_) postRouting_(none, res);
    // The short limit is there because this runs on the gathering thread, where all other waiting
    // connections stand still meanwhile.
    WriteAll(connection.socket, Serialize(res, false), Clock::now() + std::chrono::milliseconds(200));
    ::shutdown(connection.socket, SHUT_RDWR);
    ::close(connection.socket);
    connection.socket = -1;
}

void HttpServer::Work() {
    for (;;) {
        std::unique_ptr<Connection> connection;
        HttpRequest request;
        {
            std::unique_lock guard(lock_);
            ready_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping comes before work that is still queued; Stop closes those connections.
            if (stopping_) return;
            connection = std::move(jobs_.front().first);
            request = std::move(jobs_.front().second);
            jobs_.pop_front();
            answering_.push_back(connection->socket);
        }
        const bool keepAlive = connection->keepAlive;
        const int socket = connection->socket;  // a failed write closes it
        // Runs without the lock, so several handlers can be active at the same time.
        Answer(*connection, request, keepAlive);
        std::lock_guard guard(lock_);
        answering_.erase(std::find(answering_.begin(), answering_.end(), socket));
        if (keepAlive && connection->socket >= 0 && !stopping_) {
            returned_.push_back(std::move(connection));
            // Without this the gatherer, asleep in poll, might not look at the connection until
            // its wait runs out, up to a second later.
            Wake();
            continue;
        }
        if (connection->socket >= 0) ::close(connection->socket);
        // The same bookkeeping as the gatherer's, written out because lock_ is already held here.
        if (--perPeer_[connection->peer] == 0) perPeer_.erase(connection->peer);
        --open_;
    }
}

void HttpServer::Answer(Connection& connection, HttpRequest& request, bool keepAlive) {
    HttpResponse res;
    try {
        // A true result means the reply is ready, and no route is tried.
        bool handled = preRouting_ && preRouting_(request, res);
        for (auto it = routes_.begin(); !handled && it != routes_.end(); ++it) {
            // The match results point into request.path, so the path must stay unchanged while a
            // handler uses them. A known path with another method ends as 404.
            if (it->method != request.method || !std::regex_match(request.path, request.matches, it->pattern)) continue;
            it->handler(request, res);
            handled = true;
        }
        if (!handled) res.status = 404;
    } catch (const std::exception&) {
        // Starts over, so that nothing a handler had filled in before it threw reaches the client.
        res = HttpResponse{};
        res.status = 500;
    }
    // Only fills in errors without a body; a handler's own message is kept.
    if (res.status >= 400 && res.body.empty() && errorHandler_) errorHandler_(request, res);
    if (postRouting_) postRouting_(request, res);
    if (!WriteAll(connection.socket, Serialize(res, keepAlive), Clock::now() + limits_.writeTime)) {
        ::close(connection.socket);
        // Tells Work not to hand the connection back and not to close it a second time.
        connection.socket = -1;
    }
}

}  // namespace vantorel
