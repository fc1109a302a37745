/*
 * Sends JSON requests to a back-end and turns the outcome into either the reply's text or a
 * RequestException. The public sends all end in Transfer, which resolves the address, adds the
 * headers, awaits the web client and classes the reply through Response. The text then goes to one
 * of the ToJson helpers, which differ in how strictly they treat a reply of the wrong shape.
 * KindOf sorts a caught failure for display. A request object is not changed by sending, which is
 * what lets sends overlap.
 */
#include "game/backend/request.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <fmt/format.h>

#include "engine/net/web.h"

namespace Drovenix::Server {

namespace {

/// The reason phrase of a status, for the failure text.
std::string_view Reason(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            // Statuses without a phrase of their own get a general one: 504 gives "Server Error",
            // 418 gives "Client Error".
            return status >= 500 ? "Server Error" : "Client Error";
    }
}

/// A back-end that takes the connection and never answers, or stops
/// half-way, fails the request within seconds, as a refused connection
/// does; a reply that keeps coming may take as long as it needs.
constexpr double ConnectSeconds = 5;
constexpr long IdleSeconds = 8;
constexpr double WholeTransferSeconds = 600;

/// One report a frame while the reply is awaited, the first at once; none
/// once it is in. A download counts frames over 40, as it cannot know its
/// size; an upload reports the share of its body the transfer has sent. It
/// runs beside the request, which goes on as soon as its reply is in rather
/// than at this loop's next frame.
eng::Task<void> ReportProgress(eng::Task<eng::HttpResponse> reply, std::shared_ptr<eng::HttpTransfer> transfer,
                               std::function<void(float)> onProgress, bool upload) {
    int frames = 0;
    while (!reply.Done()) {
        ++frames;
        // A download's first report is 1/40 = 0.025; frame 40 reaches 1 and later frames stay
        // there, however long the reply takes.
        onProgress(upload ? transfer->UploadProgress() : std::min(1.0f, static_cast<float>(frames) / 40.0f));
        co_await eng::Delay(0);
    }
}

// Three bytes make 24 bits, written as four digits of six bits each: "Man" becomes "TWFu". A
// shorter tail is padded with "=", so "Ma" becomes "TWE=" and "M" becomes "TQ==".
std::string Base64(std::string_view bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char keep a byte above 0x7F from being sign-extended, which would
        // overwrite the bits of its neighbours.
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], digits[(n >> 6) & 63], digits[n & 63]};
    }
    // The loop leaves at most two bytes over; with none left, neither branch runs and no padding
    // is added.
    if (i + 1 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned n =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {digits[(n >> 18) & 63], digits[(n >> 12) & 63], digits[(n >> 6) & 63], '='};
    }
    return out;
}

/// UTF-8 text as ISO-8859-1 bytes: a character beyond U+00FF, or a byte
/// that is no UTF-8, becomes "?".
std::string Latin1(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length of the sequence. A length of 0 marks a byte
        // that cannot start one, such as a stray continuation byte.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out += '?';
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For "é", bytes C3 A9, the length is
        // 2 and the mask 0x1F, leaving 3; the next byte adds 0x29, so the code is (3 << 6) | 0x29
        // = 0xE9, which fits one byte.
        unsigned code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        out += valid && code <= 0xFF ? static_cast<char>(code) : '?';
        // After a broken sequence only the lead byte is skipped, so the bytes behind it are read
        // afresh: C3 41 gives "?" and then "A". A valid character beyond U+00FF is skipped whole
        // and gives a single "?".
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

}  // namespace

void Auth::Authorize(eng::HttpRequest& request) const {
    // The name is compared exactly, in the lower case used for headers here. Erasing first keeps a
    // request that is authorized twice from carrying two values.
    std::erase_if(request.headers, [](const eng::HttpHeader& header) { return header.name == "authorization"; });
    request.headers.insert(request.headers.begin(), {"authorization", Authorization()});
}

// The order matters: the joined text is narrowed to single bytes first and encoded afterwards. "a"
// and "b" give "a:b" and so "YTpi".
Basic::Basic(std::string_view username, std::string_view password)
    : authorization(Base64(Latin1(std::string(username) + ":" + std::string(password)))) {}

std::string_view MethodName(Methods method) {
    switch (method) {
        case Methods::GET:
            return "GET";
        case Methods::HEAD:
            return "HEAD";
        case Methods::DELETE:
            return "DELETE";
        case Methods::POST:
            return "POST";
        case Methods::PUT:
            return "PUT";
        case Methods::PATCH:
            return "PATCH";
        case Methods::CREATE:
            return "CREATE";
    }
    return "GET";
}

std::string_view ResultName(RequestResult result) {
    switch (result) {
        case RequestResult::InProgress:
            return "InProgress";
        case RequestResult::Success:
            return "Success";
        case RequestResult::ConnectionError:
            return "ConnectionError";
        case RequestResult::ProtocolError:
            return "ProtocolError";
        case RequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "InProgress";
}

// Does not fail on a bad body: text that does not parse and JSON that is not an object both fall
// through to the empty object, so Message can look up a member without checking first.
eng::JsonDocument ResponseError::ToJson() const {
    try {
        eng::JsonDocument document = eng::JsonDocument::Parse(ToUTF8(), "reply");
        if (document.Root().IsObject()) return document;
    } catch (const std::exception&) {
    }
    eng::JsonDocument empty;
    empty.Writer().EmptyObject();
    return empty;
}

std::optional<std::string> ResponseError::Message() const {
    eng::JsonDocument body = ToJson();
    // The text is copied into a string of its own, since the document it is read from ends with
    // this call.
    if (auto message = body.Root().Find("message"); message && message->IsString())
        return std::string(message->String());
    return std::nullopt;
}

// A transport error is checked before the status, because without a proper reply the status says
// nothing. Such an error carries no body, while a refused request keeps its body for Message and
// ToObject. Statuses from 200 to 299 count as success and leave `error` empty.
Response::Response(const eng::HttpResponse& reply) : code(reply.status) {
    if (!reply.error.empty()) {
        result = RequestResult::ConnectionError;
        timedOut = reply.timedOut;
        error.emplace(reply.error, std::nullopt);
    } else if (reply.status < 200 || reply.status >= 300) {
        result = RequestResult::ProtocolError;
        error.emplace(fmt::format("HTTP/1.1 {} {}", reply.status, Reason(reply.status)), reply.body);
    } else {
        result = RequestResult::Success;
    }
}

FailureKind KindOf(const std::exception& failure) {
    if (dynamic_cast<const NotConnectedException*>(&failure)) return FailureKind::Offline;
    const auto* refused = dynamic_cast<const RequestException*>(&failure);
    if (!refused) return FailureKind::Other;
    const Response& response = refused->response;
    // A timeout is also a ConnectionError, so it has to be tested first or it would be reported as
    // Unreachable.
    if (response.timedOut) return FailureKind::TimedOut;
    if (response.result == RequestResult::ConnectionError) return FailureKind::Unreachable;
    if (response.code >= 500) return FailureKind::ServerError;
    // What remains is a reply outside 200 to 299 and below 500, such as 404.
    return FailureKind::Refused;
}

std::string Response::ToString() const {
    if (!error) return "Response";
    return fmt::format("{} - {}: {}", code, ResultName(result), error->ToString());
}

JsonRequest::JsonRequest(std::string baseUrl, std::shared_ptr<const Auth> auth, Methods method,
                         std::vector<eng::HttpHeader> extraHeaders)
    : baseUrl_(std::move(baseUrl)), auth_(std::move(auth)), method_(method), headers_(std::move(extraHeaders)) {
    auto scheme = baseUrl_.find("://");
    if (scheme == std::string::npos || scheme == 0 || baseUrl_.size() <= scheme + 3)
        throw std::invalid_argument(fmt::format("'{}' is no absolute address", baseUrl_));
    headers_.push_back({"accept", "application/json"});
    headers_.push_back({"content-type", "application/json"});
}

std::string JsonRequest::Resolve(std::string_view endPoint) const {
    std::string path;
    for (char c : endPoint) {
        if (c == '[')
            path += "%5B";
        else if (c == ']')
            path += "%5D";
        else
            path += c;
    }
    // An empty endpoint means the base address itself.
    if (path.empty()) return baseUrl_;
    const std::size_t authority = baseUrl_.find("://") + 3;
    const std::size_t rootSlash = baseUrl_.find('/', authority);
    if (path.front() == '/') return (rootSlash == std::string::npos ? baseUrl_ : baseUrl_.substr(0, rootSlash)) + path;
    if (rootSlash == std::string::npos) return baseUrl_ + "/" + path;
    // The last segment of the base's path gives way to the reference.
    std::string base = baseUrl_.substr(0, baseUrl_.find_first_of("?#", rootSlash));
    return base.substr(0, base.rfind('/') + 1) + path;
}

eng::Task<std::string> JsonRequest::SendText(std::string endPoint, std::function<void(float)> onProgress) const {
    return Transfer(std::move(endPoint), std::nullopt, std::move(onProgress));
}

eng::Task<std::string> JsonRequest::SendText(std::string endPoint, std::string body,
                                             std::function<void(float)> onProgress) const {
    return Transfer(std::move(endPoint), std::move(body), std::move(onProgress));
}

// The one path to the web client. The object's own members are read before the await and only
// locals after it. A body that is present but empty still counts as an upload; only an absent one
// makes a download.
eng::Task<std::string> JsonRequest::Transfer(std::string endPoint, std::optional<std::string> body,
                                             std::function<void(float)> onProgress) const {
    eng::HttpRequest request;
    request.method = std::string(MethodName(method_));
    request.url = Resolve(endPoint);
    request.timeoutSeconds = WholeTransferSeconds;
    request.connectSeconds = ConnectSeconds;
    request.idleSeconds = IdleSeconds;
    request.headers = headers_;
    if (auth_) auth_->Authorize(request);
    const bool upload = body.has_value();
    if (body) request.body = std::move(*body);

    eng::TaskCompletionSource<eng::HttpResponse> reply;
    std::shared_ptr<eng::HttpTransfer> transfer = eng::Web::Client().Send(std::move(request));
    // The callback holds its own copy of the completion source and passes the reply on to the task
    // awaited below.
    transfer->OnComplete([reply](const eng::HttpResponse& response) { reply.SetResult(response); });
    // The reporter is started without being awaited and shares ownership of the transfer, so it
    // can still ask for progress while this function waits.
    if (onProgress) ReportProgress(reply.GetTask(), transfer, std::move(onProgress), upload);
    eng::HttpResponse response = co_await reply.GetTask();
    Response outcome(response);
    // The outcome has its own copy of a failed reply's body, so the exception carries everything a
    // caller needs to explain the failure.
    if (outcome.result != RequestResult::Success) throw RequestException(std::move(outcome));
    co_return std::move(response.body);
}

eng::Task<JsonReply> JsonRequest::Send(std::string endPoint, std::function<void(float)> onProgress) const {
    std::string text = co_await SendText(std::move(endPoint), std::move(onProgress));
    co_return ToJsonObject(text);
}

eng::Task<JsonReply> JsonRequest::Send(std::string endPoint, std::string body,
                                       std::function<void(float)> onProgress) const {
    std::string text = co_await SendText(std::move(endPoint), std::move(body), std::move(onProgress));
    co_return ToJsonObject(text);
}

// The lenient reading: a reply that is valid JSON but no object is wrapped as text too, so [1,2]
// becomes {"data": "[1,2]"}, with a string and not an array inside.
JsonReply JsonRequest::ToJsonObject(const std::string& text) {
    try {
        auto document = std::make_shared<eng::JsonDocument>(eng::JsonDocument::Parse(text, "reply"));
        if (document->Root().IsObject()) return document;
    } catch (const std::exception&) {
    }
    auto wrapped = std::make_shared<eng::JsonDocument>();
    wrapped->Writer().Member("data").String(text);
    return wrapped;
}

// Pastes the reply's text unchanged behind the member name, so "items" and [1,2] give { "items":
// [1,2] }. The name is not escaped and must be one that needs no escaping. The doubled braces are
// how fmt writes a single one. Unlike the overload above, this lets a parse error through.
JsonReply JsonRequest::ToJsonObject(const std::string& text, std::string_view wrapper) {
    return std::make_shared<eng::JsonDocument>(
        eng::JsonDocument::Parse(fmt::format("{{ \"{}\": {} }}", wrapper, text), "reply"));
}

JsonReply JsonRequest::ToJsonArray(const std::string& text) {
    auto document = std::make_shared<eng::JsonDocument>(eng::JsonDocument::Parse(text, "reply"));
    // Valid JSON of another kind is turned down here, so a caller can index the root straight
    // away.
    if (!document->Root().IsArray()) document->Root().Fail("the reply is no JSON array");
    return document;
}

eng::Task<JsonReply> JsonDownloadRequest::Send(std::string endPoint, std::string_view wrapper,
                                               std::function<void(float)> onProgress) const {
    // The view's characters belong to the caller and may be gone once the reply arrives, so the
    // name is copied before the await.
    const std::string name(wrapper);
    std::string text = co_await SendText(std::move(endPoint), std::move(onProgress));
    co_return ToJsonObject(text, name);
}

eng::Task<JsonReply> JsonDownloadRequest::SendArray(std::string endPoint, std::function<void(float)> onProgress) const {
    std::string text = co_await SendText(std::move(endPoint), std::move(onProgress));
    co_return ToJsonArray(text);
}

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                else
                    out += c;
        }
    }
    return out + "\"";
}

// Works byte by byte, so a character of several bytes gives several escapes: "é" becomes "%C3%A9"
// and "a b/c" becomes "a%20b%2Fc". It suits a single value, not a whole address, whose slashes
// would be encoded as well.
std::string UrlEncode(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // isalnum is undefined for negative values, hence the unsigned copy of the byte.
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~')
            out += c;
        else
            out += fmt::format("%{:02X}", u);
    }
    return out;
}

}  // namespace Drovenix::Server
