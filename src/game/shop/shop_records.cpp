/*
 * Turns stored costs into price texts, decides whether a timed cost can be paid, and describes the
 * shop records for reading and writing. GetLocalizedPrice chooses between three ways: euros from
 * the record's own amounts without store metadata, the local price table when it has the region,
 * and otherwise the store's price scaled up to a base price. Each way returns the base text, the
 * current text and the ratio of base to current, where 0 means there is no reduction to show.
 */
#include "game/shop/shop_records.h"

#include <cmath>

#include "engine/core/json_io.h"
#include "engine/core/text.h"
#include "game/common/app_state.h"
#include "game/common/min_date_time.h"
#include "game/common/online_date_time.h"

namespace Brackenspire::Vantorel::Shop {

namespace {

/// A JSON member kept as its text, for tables that are read only on demand.
struct JsonText {
    // A null member becomes empty text and is written back as null, so an empty() test is enough
    // to see that there is no table.
    static void Read(const eng::JsonIn& in, std::string& v, eng::LoadContext&) { v = in.IsNull() ? "" : in.Dump(); }
    static void Write(eng::JsonOut out, const std::string& v) {
        // Stored text is parsed again so that it goes out as nested JSON and not as a quoted
        // string.
        if (v.empty())
            out.Null();
        else
            out.Copy(eng::JsonDocument::Parse(v).Root());
    }
    static void Copy(const std::string& from, std::string& to, const eng::CopyContext&) { to = from; }
};

/// The currency sign of a store's price text and whether it stands first.
struct Symbol {
    std::string text;
    bool first = false;
};

// Takes the first run of characters that are not digits, '.', ',' or '|'. "$4.99" gives "$",
// standing first; "4,99 €" gives " €" with its space, standing last, so WithSymbol restores the
// same spacing. Bytes of a multi-byte sign all count as part of the run, so it is not cut apart.
Symbol SymbolOf(const std::string& price) {
    auto plain = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '|'; };
    std::size_t start = 0;
    while (start < price.size() && plain(price[start])) ++start;
    std::size_t end = start;
    while (end < price.size() && !plain(price[end])) ++end;
    // The test on `end` keeps an empty price from counting as one whose sign stands first.
    return {price.substr(start, end - start), start == 0 && end > 0};
}

std::string Euros(int cents) { return eng::ToString(static_cast<float>(cents) / 100.f) + "\u20ac"; }

/// "#.##": at most two decimals, no trailing zeros, nothing before the point below 1.
std::string TwoDecimalsAtMost(double value) {
    std::string text = eng::FormatFixed(value, 2);
    // Zeros are stripped only behind a decimal point; otherwise "100" would shrink to "1". "4.50"
    // becomes "4.5" and "5.00" becomes "5".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // Runs after the stripping: "0.50" is "0.5" by now and becomes ".5", while "0.00" is already
    // "0" and is cleared by the next step.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text == "0") text.clear();
    return text;
}

std::string WithSymbol(const Symbol& symbol, const std::string& number) {
    return symbol.first ? symbol.text + number : number + symbol.text;
}

}  // namespace

void Cost::Describe(eng::Schema<Cost>& schema) { schema.Base<Currency>().Field("baseAmount", &Cost::baseAmount); }

float TimedCost::Elapsed() const {
    // A cost never paid counts as paid infinitely long ago, so Remaining is 0 and `lastPurchase`
    // is not looked at.
    if (timesPurchased == 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>((Drovenix::OnlineDateTime::Fallback() - lastPurchase).TotalSeconds());
}

// For a time cost the amount is a wait in seconds: with 3600 and 600 seconds gone, 3000 remain.
// The result does not go below 0.
float TimedCost::Remaining() const { return std::max(0.f, static_cast<float>(Amount()) - Elapsed()); }

bool TimedCost::IsEnough(int balance) const {
    // Rounded up so that a fraction of a second still counts: with 0.4 seconds left, a balance of
    // 0 is not enough.
    if (type == Data::CurrencyType::Time) return balance >= static_cast<int>(std::ceil(Remaining()));
    return Cost::IsEnough(balance);
}

void TimedCost::Describe(eng::Schema<TimedCost>& schema) {
    schema.Base<Cost>()
        .Field("timesPurchased", &TimedCost::timesPurchased)
        .FieldAs<Drovenix::MinDateTimeEmptyConverter>("lastPurchase", &TimedCost::lastPurchase);
}

LocalizedPrice RealCost::DefaultLocalizedPrice() const {
    // Base 1000 and amount 500 give a ratio of 2. An amount below 1 gives 0, which also avoids
    // dividing by zero; equal amounts give 0 because nothing is reduced.
    const float ratio =
        amount < 1 || amount == baseAmount ? 0.f : static_cast<float>(baseAmount) / static_cast<float>(amount);
    return {Euros(baseAmount), Euros(amount), ratio};
}

LocalizedPrice RealCost::FromLocalPrices(const std::string& localizedPriceString,
                                         const std::string& countryCode) const {
    const Symbol symbol = SymbolOf(localizedPriceString);
    eng::JsonDocument table = eng::JsonDocument::Parse(localAmounts);
    auto entry = table.Root().Find(countryCode);
    // Relies on Fail not returning, since `entry` is used right after. GetLocalizedPrice looks the
    // region up first, so its own calls do not end here.
    if (!entry) table.Root().Fail("no local price for " + countryCode);
    // Accepts whole numbers only: 4.5 differs from its floor and fails.
    auto integer = [&](std::string_view key) {
        auto member = entry->Find(key);
        if (!member || !member->IsNumber() || member->Number() != std::floor(member->Number()))
            entry->Fail(std::string(key) + " must be an integer");
        return member->Integer();
    };
    const std::int64_t price = integer("priceMicros");
    const std::int64_t base = integer("basePriceMicros");
    const float ratio = price < 1 || price == base ? 0.f : static_cast<float>(base) / static_cast<float>(price);
    return {WithSymbol(symbol, eng::ToString(static_cast<float>(base) / 100.f)), localizedPriceString, ratio};
}

LocalizedPrice RealCost::FromData(const StoreMetadata& metadata) const {
    const Symbol symbol = SymbolOf(metadata.localizedPriceString);
    const double ratio = amount < 1 || amount == baseAmount ? 0.0 : static_cast<double>(baseAmount) / amount;
    // The store knows only the current price, so the base is worked out from it. With amount 500,
    // base amount 1000 and a store price of 4.99 shown as "$4.99", the ratio is 2 and the base
    // text "$9.98". Without a ratio both texts are the store's own.
    const std::string base = ratio > 0 ? WithSymbol(symbol, TwoDecimalsAtMost(metadata.localizedPrice * ratio))
                                       : metadata.localizedPriceString;
    return {base, metadata.localizedPriceString, static_cast<float>(ratio)};
}

LocalizedPrice RealCost::GetLocalizedPrice(const std::optional<StoreMetadata>& metadata) const {
    if (!metadata) return DefaultLocalizedPrice();
    if (!localAmounts.empty()) {
        eng::JsonDocument table = eng::JsonDocument::Parse(localAmounts);
        const std::string& region = Drovenix::AppState::Get().shopRegion;
        // A table that is no object or lacks the region falls through to FromData instead of
        // failing in FromLocalPrices.
        if (table.Root().IsObject() && table.Root().Find(region))
            return FromLocalPrices(metadata->localizedPriceString, region);
    }
    return FromData(*metadata);
}

void RealCost::Describe(eng::Schema<RealCost>& schema) {
    schema.Field("type", &RealCost::type)
        .Field("symbol", &RealCost::symbol)
        .Field("amount", &RealCost::amount)
        .Field("baseAmount", &RealCost::baseAmount)
        .FieldAs<JsonText>("localAmounts", &RealCost::localAmounts);
}

// A field added here also reaches RealProductResponse, whose schema takes this one in as its base.
void ProductResponse::Describe(eng::Schema<ProductResponse>& schema) {
    schema.Field("id", &ProductResponse::id)
        .Field("name", &ProductResponse::name)
        .Field("customId", &ProductResponse::customId)
        .Field("type", &ProductResponse::type)
        .Field("isPublished", &ProductResponse::isPublished);
}

void RealProductResponse::Describe(eng::Schema<RealProductResponse>& schema) {
    schema.Base<ProductResponse>()
        .Field("timesPurchased", &RealProductResponse::timesPurchased)
        .FieldAs<Drovenix::MinDateTimeEmptyConverter>("lastPurchase", &RealProductResponse::lastPurchase)
        .Field("cost", &RealProductResponse::cost);
}

void ProductProbability::Describe(eng::Schema<ProductProbability>& schema) {
    schema.Base<Data::Product>().Field("percentage", &ProductProbability::percentage);
}

void Reward::Describe(eng::Schema<Reward>& schema) {
    schema.Field("entityId", &Reward::entityId)
        .Field("resourceId", &Reward::resourceId)
        .Field("amount", &Reward::amount)
        .Field("dataStamp", &Reward::dataStamp);
}

}  // namespace Brackenspire::Vantorel::Shop
