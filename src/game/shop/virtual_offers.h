/*
 * Declares the offers bought with in-game currency as pairs of a slot class and a list class. A
 * slot fixes its path, the shape of its purchase reply and the arguments its Purchase takes, which
 * it turns into a body for the inherited Purchase. The matching list takes its path from a slot,
 * so both address the same endpoint unless the list overrides endPoint, as the ranking list does.
 */
#pragma once

#include "game/shop/offer_records.h"
#include "game/shop/so_vantorel_products.h"

namespace Brackenspire::Vantorel::Shop::Products {

/// The in-game-currency kinds: a slot that knows its purchase body and reply,
/// and a list bound to its path. Paths carry the player's id in "{0}".
template <class T, ReplyShape Reply>
class SOVirtualProduct : public SOVantorelShopProduct<T> {
public:
    // The path stays a template here; "{0}" is still in it until endPoint passes it through
    // services.Path.
    explicit SOVirtualProduct(std::string path = {}) : path(std::move(path)) {}
    std::string endPoint() const override { return this->services.Path(path); }
    std::string path;

protected:
    // Fixed at compile time by the template argument, so each slot kind states in its base class
    // how its purchase reply is to be read.
    ReplyShape Shape() const override { return Reply; }
};

class SOCrateProduct final : public SOVirtualProduct<CrateProduct, ReplyShape::One> {
public:
    SOCrateProduct() : SOVirtualProduct("players/{0}/shops/virtual/crates") {}
    // The currency goes into the request body by its name, not its number.
    eng::Task<Rewards> Purchase(Data::CurrencyType currency, Progress onProgress = {});
};

class SODailyProduct final : public SOVirtualProduct<DailyProduct, ReplyShape::One> {
public:
    SODailyProduct() : SOVirtualProduct("players/{0}/shops/virtual/daily") {}
    // The qualified call is needed: this Purchase hides the inherited one, so an unqualified call
    // would find only this overload, which takes no body.
    eng::Task<Rewards> Purchase(Progress onProgress = {}) { return SOVirtualProduct::Purchase(Body(), onProgress); }
};

class SODiscountLabBonusProduct final : public SOVirtualProduct<DiscountLabBonusProduct, ReplyShape::First> {
public:
    SODiscountLabBonusProduct() : SOVirtualProduct("players/{0}/shops/virtual/discount-lab-bonus") {}
    eng::Task<Rewards> Purchase(int requiredDays, Progress onProgress = {}) {
        // Body receives a bare key and value without braces; for seven days that is
        // "requiredDays":7.
        return SOVirtualProduct::Purchase(Body("\"requiredDays\":" + std::to_string(requiredDays)), onProgress);
    }
};

class SOGoldProduct final : public SOVirtualProduct<GoldProduct, ReplyShape::One> {
public:
    SOGoldProduct() : SOVirtualProduct("players/{0}/shops/virtual/gold") {}
    eng::Task<Rewards> Purchase(Progress onProgress = {}) { return SOVirtualProduct::Purchase(Body(), onProgress); }
};

class SORankingProduct final : public SOVirtualProduct<RankingProduct, ReplyShape::Normalized> {
public:
    SORankingProduct() : SOVirtualProduct("players/{0}/shops/virtual/rankings") {}
    eng::Task<Rewards> Purchase(Progress onProgress = {}) { return SOVirtualProduct::Purchase(Body(), onProgress); }
};

class SOSupplyProduct final : public SOVirtualProduct<SupplyProduct, ReplyShape::All> {
public:
    SOSupplyProduct() : SOVirtualProduct("players/{0}/shops/virtual/supplies") {}
    eng::Task<Rewards> Purchase(int costIndex, Progress onProgress = {}) {
        // The index is sent unchecked against the offer's costs; an index of 1 gives
        // "costIndex":1.
        return SOVirtualProduct::Purchase(Body("\"costIndex\":" + std::to_string(costIndex)), onProgress);
    }
};

/// A list whose path is its slots' path.
template <class TProduct, class T>
class SOVirtualProducts : public SOVantorelProductsOf<TProduct, T> {
public:
    // Builds a throwaway slot just to read its path, so the path is written once, in the slot's
    // constructor. TProduct therefore needs a default constructor, and a path changed on an
    // existing slot does not affect the list.
    std::string endPoint() const override { return this->services.Path(TProduct().path); }
    static void Describe(Schema<SOVirtualProducts>& schema) {
        schema.template Base<SOVantorelProductsOf<TProduct, T>>();
    }
};

class SOCrateProducts final : public SOVirtualProducts<SOCrateProduct, CrateProduct> {
public:
    static void Describe(Schema<SOCrateProducts>& schema) { schema.Base<SOVirtualProducts>(); }
};
class SODailyProducts final : public SOVirtualProducts<SODailyProduct, DailyProduct> {
public:
    static void Describe(Schema<SODailyProducts>& schema) { schema.Base<SOVirtualProducts>(); }
};
class SOGoldProducts final : public SOVirtualProducts<SOGoldProduct, GoldProduct> {
public:
    static void Describe(Schema<SOGoldProducts>& schema) { schema.Base<SOVirtualProducts>(); }
};
class SOSupplyProducts final : public SOVirtualProducts<SOSupplyProduct, SupplyProduct> {
public:
    static void Describe(Schema<SOSupplyProducts>& schema) { schema.Base<SOVirtualProducts>(); }
};

/// This week's tiers, or those of `weekInThePast` weeks back (claims go to the plain path).
class SORankingProducts final : public SOVirtualProducts<SORankingProduct, RankingProduct> {
public:
    // Must be set before the list is fetched, since endPoint reads it when the address is built.
    int weekInThePast = 0;
    std::string endPoint() const override;
    static void Describe(Schema<SORankingProducts>& schema);
};

/// The bonus track is one object, held by the first slot.
class SODiscountLabBonusProducts final : public SOVirtualProducts<SODiscountLabBonusProduct, DiscountLabBonusProduct> {
public:
    // Replaces the inherited reading of the reply, because here the document's root is itself the
    // one record.
    eng::Task<void> GetProducts(Progress onProgress) override;
    static void Describe(Schema<SODiscountLabBonusProducts>& schema) { schema.Base<SOVirtualProducts>(); }
};

}  // namespace Brackenspire::Vantorel::Shop::Products
