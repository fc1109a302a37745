#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json_io.h"
#include "engine/core/schema.h"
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
    /// The body read as a record; a body that does not read fails. An error
    /// without a body gives the empty record.
    template <class T>
    T ToObject() const;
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

/// Fills the "authorization" header of a request; the family's one varying
/// part is the header's value.
class Auth {
public:
    virtual ~Auth() = default;
    /// Sets "authorization" of `request` (once, replacing any earlier one).
    void Authorize(eng::HttpRequest& request) const;

protected:
    Auth() = default;
    virtual std::string Authorization() const = 0;
};

/// "Bearer TOKEN". The token never reaches the log.
class BearerToken final : public Auth {
public:
    explicit BearerToken(std::string token) : token_(std::move(token)) {}

protected:
    std::string Authorization() const override { return "Bearer " + token_; }

private:
    std::string token_;
};

/// "KEY: VALUE", for a service that names its key in the header's value.
class ApiKey final : public Auth {
public:
    ApiKey(std::string key, std::string value) : apiKey(std::move(key), std::move(value)) {}
    explicit ApiKey(std::pair<std::string, std::string> token) : apiKey(std::move(token)) {}

protected:
    std::string Authorization() const override { return apiKey.first + ": " + apiKey.second; }

private:
    std::pair<std::string, std::string> apiKey;
};

/// The Basic scheme: "Basic " and the base64 of the user name, a colon and
/// the password as ISO-8859-1 bytes (a character beyond it becomes "?").
class Basic final : public Auth {
public:
    Basic(std::string_view username, std::string_view password);
    /// The base64 text after "Basic ".
    std::string authorization;

protected:
    std::string Authorization() const override { return "Basic " + authorization; }
};

/// A parsed reply, shared so that tasks can hand it on.
using JsonReply = std::shared_ptr<const eng::JsonDocument>;

/// A request object bound to one verb and one base address: every send
/// builds its own web request, so one object serves any number of sends at
/// once. Headers go out as authorization (with a provider), the extra
/// headers, accept and content-type. A connection that cannot be made in a
/// few seconds, or one that goes quiet for a few seconds, fails the send;
/// nothing retries on its own.
///
/// The sends are awaited: a task that reports progress once a frame and
/// fails with `RequestException` when the request does (or with the
/// reader's error when a reply does not read as asked).
class JsonRequest {
public:
    virtual ~JsonRequest() = default;

    Methods Method() const { return method_; }
    const std::string& BaseUrl() const { return baseUrl_; }
    const std::vector<eng::HttpHeader>& Headers() const { return headers_; }

    /// The full address of an endpoint: brackets written as %5B and %5D,
    /// then resolved against the base address as a relative reference.
    std::string Resolve(std::string_view endPoint) const;

    /// Sends without a body. Progress is a frame count over 40, capped at 1.
    eng::Task<std::string> SendText(std::string endPoint, std::function<void(float)> onProgress = {}) const;
    /// Sends `body` as the JSON body. Progress is the body's share sent.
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
    /// Reads a reply that must be a JSON array; fails on anything else.
    static JsonReply ToJsonArray(const std::string& text);
    /// Reads a reply as a record: members by their JSON names, others ignored.
    /// An empty reply is the empty record; a reply that does not read fails.
    template <class T>
    static T ToObject(const std::string& text);
    template <class T>
    static T ToObject(const std::string& text, std::string_view wrapper);

protected:
    JsonRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, Methods method,
                std::vector<eng::HttpHeader> extraHeaders = {});

private:
    eng::Task<std::string> Transfer(std::string endPoint, std::optional<std::string> body,
                                    std::function<void(float)> onProgress) const;

    std::string baseUrl_;
    std::shared_ptr<const Auth> auth_;
    Methods method_;
    std::vector<eng::HttpHeader> headers_;
};

/// Requests without a body.
class JsonDownloadRequest : public JsonRequest {
public:
    JsonDownloadRequest(std::string baseUrl, Methods method) : JsonRequest(std::move(baseUrl), nullptr, method) {}
    JsonDownloadRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, Methods method,
                        std::vector<eng::HttpHeader> extraHeaders = {})
        : JsonRequest(std::move(baseUrl), std::move(auth), method, std::move(extraHeaders)) {}

    using JsonRequest::Send;
    /// The reply under `wrapper`: {"wrapper": <reply>}.
    eng::Task<JsonReply> Send(std::string endPoint, std::string_view wrapper,
                              std::function<void(float)> onProgress) const;
    /// The reply as a JSON array.
    eng::Task<JsonReply> SendArray(std::string endPoint, std::function<void(float)> onProgress = {}) const;
    /// The reply read as T.
    template <class T>
    eng::Task<T> Send(std::string endPoint, std::function<void(float)> onProgress = {}) const {
        co_return ToObject<T>(co_await SendText(std::move(endPoint), std::move(onProgress)));
    }
    template <class T>
    eng::Task<T> Send(std::string endPoint, std::string wrapper, std::function<void(float)> onProgress) const {
        co_return ToObject<T>(co_await SendText(std::move(endPoint), std::move(onProgress)), wrapper);
    }
};

/// Requests with a JSON body: a text as given, a parsed object (indented) or
/// a record (compact), all UTF-8 without a byte-order mark.
class JsonUploadRequest : public JsonRequest {
public:
    JsonUploadRequest(std::string baseUrl, Methods method) : JsonRequest(std::move(baseUrl), nullptr, method) {}
    JsonUploadRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, Methods method,
                      std::vector<eng::HttpHeader> extraHeaders = {})
        : JsonRequest(std::move(baseUrl), std::move(auth), method, std::move(extraHeaders)) {}

    using JsonRequest::Send;
    /// A parsed object as the body; the reply as a JSON object.
    eng::Task<JsonReply> Send(std::string endPoint, const eng::JsonDocument& json,
                              std::function<void(float)> onProgress = {}) const {
        return JsonRequest::Send(std::move(endPoint), ToHandler(json), std::move(onProgress));
    }
    /// A text body; the reply read as K.
    template <class K>
    eng::Task<K> SendFor(std::string endPoint, std::string json, std::function<void(float)> onProgress = {}) const {
        co_return ToObject<K>(co_await SendText(std::move(endPoint), std::move(json), std::move(onProgress)));
    }
    /// A record written as the body; the reply read as K.
    template <class T, class K>
    eng::Task<K> Send(std::string endPoint, const T& json, std::function<void(float)> onProgress = {}) const {
        std::string body = ToHandler(json);
        co_return ToObject<K>(co_await SendText(std::move(endPoint), std::move(body), std::move(onProgress)));
    }
    /// A record written as the body; the reply as a JSON object.
    template <class T>
    eng::Task<JsonReply> SendRecord(std::string endPoint, const T& json,
                                    std::function<void(float)> onProgress = {}) const {
        return JsonRequest::Send(std::move(endPoint), ToHandler(json), std::move(onProgress));
    }

    static std::string ToHandler(std::string json) { return json; }
    static std::string ToHandler(const eng::JsonDocument& json) { return json.Dump(2); }
    template <class T>
    static std::string ToHandler(const T& record) {
        eng::JsonDocument document;
        eng::Codec<T>::Write(document.Writer(), record);
        return document.Dump();
    }
};

/// The four verbs the back-end is sent.
class JsonGetRequest final : public JsonDownloadRequest {
public:
    explicit JsonGetRequest(std::string baseUrl) : JsonDownloadRequest(std::move(baseUrl), Methods::GET) {}
    JsonGetRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, std::vector<eng::HttpHeader> extra = {})
        : JsonDownloadRequest(std::move(baseUrl), std::move(auth), Methods::GET, std::move(extra)) {}
};
class JsonDeleteRequest final : public JsonDownloadRequest {
public:
    explicit JsonDeleteRequest(std::string baseUrl) : JsonDownloadRequest(std::move(baseUrl), Methods::DELETE) {}
    JsonDeleteRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, std::vector<eng::HttpHeader> extra = {})
        : JsonDownloadRequest(std::move(baseUrl), std::move(auth), Methods::DELETE, std::move(extra)) {}
};
class JsonPostRequest final : public JsonUploadRequest {
public:
    explicit JsonPostRequest(std::string baseUrl) : JsonUploadRequest(std::move(baseUrl), Methods::POST) {}
    JsonPostRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, std::vector<eng::HttpHeader> extra = {})
        : JsonUploadRequest(std::move(baseUrl), std::move(auth), Methods::POST, std::move(extra)) {}
};
class JsonPatchRequest final : public JsonUploadRequest {
public:
    explicit JsonPatchRequest(std::string baseUrl) : JsonUploadRequest(std::move(baseUrl), Methods::PATCH) {}
    JsonPatchRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, std::vector<eng::HttpHeader> extra = {})
        : JsonUploadRequest(std::move(baseUrl), std::move(auth), Methods::PATCH, std::move(extra)) {}
};

template <class T>
T JsonRequest::ToObject(const std::string& text) {
    T value{};
    if (text.empty()) return value;
    eng::JsonDocument document = eng::JsonDocument::Parse(text, "reply");
    eng::LoadContext context;
    context.document = true;
    eng::Codec<T>::Read(document.Root(), value, context);
    context.RunDeferred();
    return value;
}

template <class T>
T JsonRequest::ToObject(const std::string& text, std::string_view wrapper) {
    T value{};
    const JsonReply wrapped = ToJsonObject(text.empty() ? std::string("null") : text, wrapper);
    eng::LoadContext context;
    context.document = true;
    eng::Codec<T>::Read(wrapped->Root(), value, context);
    context.RunDeferred();
    return value;
}

template <class T>
T ResponseError::ToObject() const {
    return JsonRequest::ToObject<T>(ToUTF8());
}

/// A JSON string literal of `text`, quotes included.
std::string JsonQuote(std::string_view text);
/// `text` for a query value: everything but unreserved characters percent-encoded.
std::string UrlEncode(std::string_view text);

}  // namespace Drovenix::Server
