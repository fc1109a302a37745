#pragma once

#include "game/common/engine.h"
#include "game/data/records/currency.h"

namespace Brackenspire::Data::User {

/// The player's currency balances. Every change is announced after it is
/// stored, with the change, so counters, missions and statistics follow the
/// balances without polling. Mission medals are not kept here: they only
/// pass through as an announcement.
class SOWallet final : public DataAsset {
public:
    /// The type and the change; for a type without a balance, the amount given.
    Event<CurrencyType, int> OnCurrencyUpdated;
    static inline Event<SOWallet&> OnUpdated;

    SOWallet() { Reset(); }

    /// 0 for a type without a balance.
    int Get(CurrencyType type) const;
    int operator[](CurrencyType type) const { return Get(type); }
    void Set(CurrencyType type, int amount);
    void Set(const Currency& currency) { Set(currency.type, currency.Amount()); }
    /// Only products that are currencies.
    void Set(const Product& product);
    /// Without an announcement.
    void RawSet(CurrencyType type, int amount);
    /// Amounts of 0 or less are ignored.
    void Add(CurrencyType type, int amount);
    void Add(const Currency& currency) { Add(currency.type, currency.Amount()); }
    void Add(const Product& product);
    /// Never below 0.
    void Substract(CurrencyType type, int amount);
    void Substract(const Currency& currency) { Substract(currency.type, currency.Amount()); }
    bool CanAfford(CurrencyType type, int amount) const;
    bool CanAfford(const Currency& currency) const { return CanAfford(currency.type, currency.Amount()); }
    bool CanAfford(const Product& product) const;
    void Reset();
    /// After a document is read: a balance below zero (a damaged save) counts as none.
    void Load();

    int Gold() const { return gold; }
    int Gems() const { return gems; }
    int Keys() const { return keys; }
    int SpecialKeys() const { return specialKeys; }
    int LifeTokens() const { return lifeToken; }
    int EvolutionTokens() const { return evolutionToken; }
    int Essences() const { return essences; }
    int Energy() const { return energy; }

    static void Describe(Schema<SOWallet>& schema);

private:
    int* Balance(CurrencyType type);

    int gold = 0;
    int gems = 0;
    int keys = 0;
    int specialKeys = 0;
    int lifeToken = 0;
    int evolutionToken = 0;
    int essences = 0;
    int energy = 0;
};

}  // namespace Brackenspire::Data::User
