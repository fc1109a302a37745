/*
 * Keeps the unanswered requests as one JSON array in the device store. No copy stays in memory
 * between calls: Open, Price and Close each read the whole list, change it and write it back,
 * while IsOpen and Of work on what Read returns. The id of the newest request also sits in the app
 * state, where Open sets it, TakeLatest moves it out and Close clears it if it still names the
 * closed request. A request has to be opened before it is priced, because Price changes only
 * entries it finds in the list.
 */
#include "game/shop/open_requests.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/core/json_array.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"
#include "game/common/app_state.h"
#include "game/data/local_saves.h"

namespace Brackenspire::Vantorel::Shop::Products {

std::string OpenRequests::NewId() {
    // Two 64-bit draws, each padded to 16 hex digits, make a name of 32 characters from 0-9 and
    // a-f, which Named can put between quotes without escaping. The draws advance the generator
    // shared through the app state.
    std::mt19937_64& random = Drovenix::AppState::Get().names;
    return fmt::format("{:016x}{:016x}", random(), random());
}

std::string OpenRequests::Named(const std::string& body, const std::string& id) {
    const std::size_t open = body.find('{');
    // Text without an opening brace comes back unchanged and so carries no name.
    if (open == std::string::npos) return body;
    // The object is empty when the first non-blank character after the brace is also the first
    // closing brace. "{ }" has both at position 2 and gets no comma; {"a":1} has them at 1 and 6,
    // so a comma must part the new member from the old ones.
    const bool empty = body.find_first_not_of(" \t\r\n", open + 1) == body.find('}', open + 1);
    return body.substr(0, open + 1) + "\"requestId\":\"" + id + "\"" + (empty ? "" : ",") + body.substr(open + 1);
}

void OpenRequests::Open(OpenRequest request) {
    // The id is copied before the request is moved into the list below; after that move it could
    // no longer be read from here.
    Drovenix::AppState::Get().latestOpenRequest = request.id;
    std::vector<OpenRequest> requests = Read();
    requests.push_back(std::move(request));
    Write(requests);
}

std::optional<std::string> OpenRequests::TakeLatest() {
    std::optional<std::string>& latest = Drovenix::AppState::Get().latestOpenRequest;
    std::optional<std::string> taken = std::move(latest);
    // Moving from an optional leaves it holding a moved-from string, so without this reset a
    // second call would return that string instead of nothing.
    latest.reset();
    return taken;
}

std::optional<int> OpenRequest::ProductId() const {
    try {
        // Text that cannot be parsed throws and ends in the same empty result as a missing or
        // non-numeric "productId".
        const eng::JsonDocument document = eng::JsonDocument::Parse(body, "request");
        const auto member = document.Root().IsObject() ? document.Root().Find("productId") : std::nullopt;
        if (member && member->IsNumber()) return static_cast<int>(member->Integer());
    } catch (const std::exception&) {
        // A body that is not an object names no offer.
    }
    return std::nullopt;
}

void OpenRequests::Price(const std::string& id, const Data::Currency& cost, int timesPurchased) {
    std::vector<OpenRequest> requests = Read();
    for (OpenRequest& request : requests)
        if (request.id == id) {
            // Builds a plain currency from the two values that Write stores, whatever derived cost
            // the caller passes in.
            request.cost = Data::Currency(cost.type, cost.amount);
            request.timesPurchased = timesPurchased;
        }
    // An id that is not in the list changes nothing, but the list is still written and flushed.
    Write(requests);
    Data::LocalSaves::Flush();
}

void OpenRequests::Close(const std::string& id) {
    // An empty optional never equals a string, so this needs no separate test. If another request
    // was opened since, its id stays for TakeLatest.
    if (std::optional<std::string>& latest = Drovenix::AppState::Get().latestOpenRequest; latest == id) latest.reset();
    std::vector<OpenRequest> requests = Read();
    // Closing an id that is unknown or already closed leaves the store untouched.
    if (std::erase_if(requests, [&](const OpenRequest& r) { return r.id == id; }) > 0) Write(requests);
}

bool OpenRequests::IsOpen(const std::string& id) {
    const std::vector<OpenRequest> requests = Read();
    return std::any_of(requests.begin(), requests.end(), [&](const OpenRequest& r) { return r.id == id; });
}

std::vector<OpenRequest> OpenRequests::Of(int player) {
    std::vector<OpenRequest> mine = Read();
    std::erase_if(mine, [&](const OpenRequest& r) { return r.player != player; });
    return mine;
}

// Reads the stored text and repairs the store on the way. Text that does not parse or is no array
// is set aside and the store cleared; bad entries are dropped one by one and the rest written
// back. Even IsOpen and Of can therefore write to the store.
std::vector<OpenRequest> OpenRequests::Read() {
    std::vector<OpenRequest> requests;
    const std::string text = Data::LocalSaves::OpenRequests();
    // No text means no requests and does not count as damage.
    if (text.empty()) return requests;
    // Declared outside the try block because the root and entries read below belong to this
    // document.
    std::optional<eng::JsonDocument> document;
    try {
        document = eng::JsonDocument::Parse(text, Key);
    } catch (const std::exception& failure) {
        // Kept aside whole: what it names may still be owed.
        const std::string aside = Data::LocalSaves::SetAside(Key, text, failure.what());
        eng::LogWarning("{} is unreadable ({}); kept as {}", Key, failure.what(), aside);
        Data::LocalSaves::StoreOpenRequests({});
        return requests;
    }
    const eng::JsonIn root = document->Root();
    if (!root.IsArray()) {
        const std::string aside = Data::LocalSaves::SetAside(Key, text, "not a list");
        eng::LogWarning("{} is no list; kept as {}", Key, aside);
        Data::LocalSaves::StoreOpenRequests({});
        return requests;
    }
    bool damaged = false;
    for (std::size_t i = 0; i < root.Size(); ++i) {
        const eng::JsonIn entry = root[i];
        // Inside the loop this reader hides the outer `text`; after the loop the name means the
        // stored string again. A missing member and one of the wrong type both give nothing.
        auto text = [&](const char* name) -> std::optional<std::string> {
            auto member = entry.IsObject() ? entry.Find(name) : std::nullopt;
            if (!member || !member->IsString()) return std::nullopt;
            return std::string(member->String());
        };
        // Takes the object to read from, because it also serves the nested "cost" object.
        auto number = [&](const eng::JsonIn& from, const char* name) -> std::optional<std::int64_t> {
            auto member = from.IsObject() ? from.Find(name) : std::nullopt;
            if (!member || !member->IsNumber()) return std::nullopt;
            return member->Integer();
        };
        const auto id = text("id"), path = text("path"), body = text("body"), shape = text("shape");
        const auto player = number(entry, "player");
        const auto parsedShape = shape ? eng::ParseEnum<ReplyShape>(*shape) : std::nullopt;
        // Price and purchase count are not required here, since a request is stored without them
        // until Price adds them.
        if (!id || !path || !body || !player || !parsedShape) {
            eng::LogWarning("{}: entry {} lacks what asking again needs; left out", Key, i);
            damaged = true;
            continue;
        }
        // One request is applied once, however often the list names it (its
        // body names it too, so one body twice is one request).
        if (std::any_of(requests.begin(), requests.end(),
                        [&](const OpenRequest& r) { return r.id == *id || r.body == *body; })) {
            eng::LogWarning("{}: entry {} repeats request {}; left out", Key, i, *id);
            damaged = true;
            continue;
        }
        OpenRequest request{*id, static_cast<int>(*player), *path, *body, *parsedShape, std::nullopt};
        // The entry is known to be an object by now: for anything else the readers gave nothing
        // and it was skipped above.
        if (auto cost = entry.Find("cost"); cost && cost->IsObject()) {
            auto type = cost->Find("type");
            auto currency =
                type && type->IsString() ? eng::ParseEnum<Data::CurrencyType>(type->String()) : std::nullopt;
            const auto amount = number(*cost, "amount");
            // An unknown currency or a missing amount drops only the price; the request itself is
            // kept and the list is not marked as damaged.
            if (currency && amount) request.cost = Data::Currency(*currency, static_cast<int>(*amount));
        }
        if (const auto times = number(entry, "timesPurchased")) request.timesPurchased = static_cast<int>(*times);
        requests.push_back(std::move(request));
    }
    if (damaged) {
        // The list as found is kept aside whole, and the readable rest goes on.
        const std::string aside = Data::LocalSaves::SetAside(Key, text, "damaged");
        eng::LogWarning("{}: the entries left out are kept in {}", Key, aside);
        // Comes after the original text is set aside, because this replaces it in the store.
        Write(requests);
    }
    return requests;
}

void OpenRequests::Write(const std::vector<OpenRequest>& requests) {
    if (requests.empty()) {
        Data::LocalSaves::StoreOpenRequests({});
        return;
    }
    Data::LocalSaves::StoreOpenRequests(
        eng::JsonArrayText(requests, [](eng::JsonOut entry, const OpenRequest& request) {
            entry.Member("id").String(request.id);
            entry.Member("player").Integer(request.player);
            entry.Member("path").String(request.path);
            entry.Member("body").String(request.body);
            // The shape is stored by name and read back with ParseEnum, so renaming an enumerator
            // makes Read leave out entries stored under the old name.
            entry.Member("shape").String(eng::NameOf(request.shape));
            // An absent price and a count of 0 are not written; Read then leaves the defaults, so
            // both survive the round trip.
            if (request.cost) {
                eng::JsonOut cost = entry.Member("cost");
                cost.Member("type").String(eng::NameOf(request.cost->type));
                cost.Member("amount").Integer(request.cost->amount);
            }
            if (request.timesPurchased != 0) entry.Member("timesPurchased").Integer(request.timesPurchased);
        }));
}

}  // namespace Brackenspire::Vantorel::Shop::Products
