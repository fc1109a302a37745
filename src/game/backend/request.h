#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_io.h"
#include "engine/core/task.h"
#include "engine/net/http_client.h"

namespace Drovenix::Server {

/// The verbs a request can carry; the wire shows each by its name.
enum class Methods { GET, HEAD, DELETE, POST, PUT, PATCH, CREATE };
std::string_view MethodName(Methods method);

/// How a finished request went, as the web client classes it.
enum class RequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
std::string_view ResultName(RequestResult result);

/// The client's reason for a failed request and the reply's raw body.
class ResponseError final {
public:
    ResponseError(std::string message, std::optional<std::string> data)
        : message(std::move(message)), data(std::move(data)) {}

    std::string message;
    std::optional<std::string> data;

    std::string ToString() const { return message; }
    std::string ToUTF8() const { return data.value_or(std::string()); }
    /// The body as a JSON object; an empty object when it is not one.
    eng::JsonDocument ToJson() const;
    /// The member "message" of the body, when it is a JSON object holding one.
    std::optional<std::string> Message() const;
};

/// A reply: status code, how the request went and, on failure, why.
class Response final {
public:
    explicit Response(const eng::HttpResponse& reply);

    std::int64_t code = 0;
    RequestResult result = RequestResult::InProgress;
    std::optional<ResponseError> error;
    /// The back-end did not answer in time.
    bool timedOut = false;

    /// "404 - ProtocolError: HTTP 404 Not Found" for a failed reply.
    std::string ToString() const;
};

/// A failed send, carrying the reply.
class RequestException final : public std::runtime_error {
public:
    explicit RequestException(Response response)
        : std::runtime_error(response.ToString()), response(std::move(response)) {}
    Response response;
};

/// Raised by a caller that finds the device offline before sending.
class NotConnectedException final : public std::runtime_error {
public:
    NotConnectedException() : std::runtime_error("No internet connection") {}
};

/// What kind of failure a back-end call met, for the words the player sees;
/// the transport's own text goes to the log only.
enum class FailureKind { Offline, Unreachable, TimedOut, ServerError, Refused, Other };
FailureKind KindOf(const std::exception& failure);

/// Fills the "authorization" header.
class Auth {
public:
    virtual ~Auth() = default;
    virtual std::string Authorization() const = 0;
};

/// "Bearer TOKEN". The token never reaches the log.
class BearerToken final : public Auth {
public:
    explicit BearerToken(std::string token) : token_(std::move(token)) {}
    std::string Authorization() const override { return "Bearer " + token_; }

private:
    std::string token_;
};

/// A parsed reply, shared so that tasks can hand it on.
using JsonReply = std::shared_ptr<const eng::JsonDocument>;

/// A request object bound to one verb and one base address: every send
/// builds its own web request, so one object serves any number of sends at
/// once. Headers go out as authorization (with a provider), the extra
/// headers, accept and content-type. A connection that cannot be made in a
/// few seconds, or one that goes quiet for a few seconds, fails the send;
/// nothing retries on its own.
class JsonRequest final {
public:
    JsonRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, Methods method,
                std::vector<eng::HttpHeader> extraHeaders = {});

    Methods Method() const { return method_; }
    const std::string& BaseUrl() const { return baseUrl_; }
    const std::vector<eng::HttpHeader>& Headers() const { return headers_; }

    /// The full address of an endpoint: brackets written as %5B and %5D,
    /// then resolved against the base address as a relative reference.
    std::string Resolve(std::string_view endPoint) const;

    /// Sends without a body. Progress is a frame count over 40, capped at 1.
    eng::Task<std::string> SendText(std::string endPoint, std::function<void(float)> onProgress = {}) const;
    /// Sends `body` as the JSON body.
    eng::Task<std::string> SendText(std::string endPoint, std::string body,
                                    std::function<void(float)> onProgress = {}) const;

    /// The reply read as a JSON object; a reply that is not one becomes
    /// {"data": "<the reply text>"}.
    eng::Task<JsonReply> Send(std::string endPoint, std::function<void(float)> onProgress = {}) const;
    eng::Task<JsonReply> Send(std::string endPoint, std::string body, std::function<void(float)> onProgress = {}) const;

    /// Reads a reply as an object; see `Send`.
    static JsonReply ToJsonObject(const std::string& text);
    /// Reads a reply under a member name: {"wrapper": <reply>}. Fails on a reply that is no JSON.
    static JsonReply ToJsonObject(const std::string& text, std::string_view wrapper);

private:
    eng::Task<std::string> Transfer(std::string endPoint, std::optional<std::string> body,
                                    std::function<void(float)> onProgress) const;

    std::string baseUrl_;
    std::shared_ptr<const Auth> auth_;
    Methods method_;
    std::vector<eng::HttpHeader> headers_;
};

/// A JSON string literal of `text`, quotes included.
std::string JsonQuote(std::string_view text);
/// `text` for a query value: everything but unreserved characters percent-encoded.
std::string UrlEncode(std::string_view text);

}  // namespace Drovenix::Server
