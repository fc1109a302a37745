#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "game/data/records/currency.h"

namespace Brackenspire::Vantorel::Shop::Products {

/// How a purchase reply carries its rewards: one reward object; a list of
/// which only the first counts; a list taken as it is; a list whose random
/// parts are drawn and whose parts are merged.
BRACKEN_ENUM(ReplyShape, int, One, First, All, Normalized)

/// The purchase and claim requests whose answer has not yet reached the
/// profile, kept in the device store (`Shop.OpenRequests`) from before the
/// request goes out until the save that holds what it gave. Each request
/// names itself (`requestId` in its body); the back-end answers a name it has
/// answered before with that first answer, so a request cut off by a kill or
/// a time-out is asked again at the next start and granted once.
struct OpenRequest {
    std::string id;
    int player = 0;
    std::string path;  ///< The request's end point, the player's id in it.
    std::string body;  ///< The body as sent, its name included.
    ReplyShape shape{};
    /// What the wallet pays once the answer is applied; none for a claim.
    std::optional<Data::Currency> cost;
    /// The purchase count the offer's card passed, told with the purchase.
    int timesPurchased = 0;

    /// The offer the body names ("productId"), when it names one.
    std::optional<int> ProductId() const;
};

class OpenRequests final {
public:
    static constexpr const char* Key = "Shop.OpenRequests";  ///< `Data::LocalSaves::OpenRequestsKey`

    /// A fresh name for a request.
    static std::string NewId();
    /// `body` (a JSON object's text) with the request's name as its first member.
    static std::string Named(const std::string& body, const std::string& id);

    /// Kept from now on; it becomes durable with the frame's writes, before
    /// the request is on the wire.
    static void Open(OpenRequest request);
    /// The request opened last and not yet handed to a purchase, taken.
    static std::optional<std::string> TakeLatest();
    /// Adds the price and the purchase count to a kept request and makes it
    /// durable at once.
    static void Price(const std::string& id, const Data::Currency& cost, int timesPurchased);
    /// The answer is in the profile (or the back-end refused it): forgotten
    /// with the frame's writes, so in the same commit as the save.
    static void Close(const std::string& id);
    static bool IsOpen(const std::string& id);
    static std::vector<OpenRequest> Of(int player);

private:
    static std::vector<OpenRequest> Read();
    static void Write(const std::vector<OpenRequest>& requests);
};

}  // namespace Brackenspire::Vantorel::Shop::Products
