/*
 * Holds one integer balance per currency and reports changes to listeners. `Add` and `Substract`
 * work out a new total and pass it to `Set`, the one place that raises the events; `RawSet`,
 * `Reset` and `Load` write silently. A new currency needs a case in `Balance` and entries in
 * `Reset`, `Load` and `Describe`.
 */
#include "game/data/user/so_wallet.h"

#include <algorithm>

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOWallet>();
}

// Null means the type has no balance here; callers have to handle it.
int* SOWallet::Balance(CurrencyType type) {
    switch (type) {
        case CurrencyType::Gold:
            return &gold;
        case CurrencyType::Gems:
            return &gems;
        case CurrencyType::Keys:
            return &keys;
        case CurrencyType::SpecialKeys:
            return &specialKeys;
        case CurrencyType::LifeToken:
            return &lifeToken;
        case CurrencyType::EvolutionToken:
            return &evolutionToken;
        case CurrencyType::Essences:
            return &essences;
        case CurrencyType::Energy:
            return &energy;
        default:
            return nullptr;
    }
}

int SOWallet::Get(CurrencyType type) const {
    const int* balance = const_cast<SOWallet*>(this)->Balance(type);
    return balance ? *balance : 0;
}

// Announces the difference, not the total: gold going from 30 to 50 reports 20. A type without a
// balance stores nothing and reports the full amount. Setting an equal value still raises both
// events, with 0.
void SOWallet::Set(CurrencyType type, int amount) {
    if (type == CurrencyType::Time) return;
    int delta = amount;
    if (int* balance = Balance(type)) {
        delta = amount - *balance;
        *balance = amount;
    }
    OnCurrencyUpdated(type, delta);
    OnUpdated(*this);
}

void SOWallet::Set(const Product& product) {
    if (auto currency = Currency::FromProduct(product)) Set(*currency);
}

void SOWallet::RawSet(CurrencyType type, int amount) {
    if (int* balance = Balance(type)) *balance = amount;
}

void SOWallet::Add(CurrencyType type, int amount) {
    if (amount <= 0) return;
    Set(type, Get(type) + amount);
}

void SOWallet::Add(const Product& product) {
    if (auto currency = Currency::FromProduct(product)) Add(*currency);
}

// Stops at 0 instead of refusing: taking 8 from a balance of 5 leaves 0 and reports -5. Ask
// `CanAfford` first when the full price matters.
void SOWallet::Substract(CurrencyType type, int amount) {
    if (amount <= 0) return;
    Set(type, std::max(0, Get(type) - amount));
}

bool SOWallet::CanAfford(CurrencyType type, int amount) const {
    if (const int* balance = const_cast<SOWallet*>(this)->Balance(type)) return *balance >= amount;
    // Without a balance, only a price of 0 or less is affordable.
    return amount <= 0;
}

bool SOWallet::CanAfford(const Product& product) const {
    auto currency = Currency::FromProduct(product);
    return currency && CanAfford(*currency);
}

void SOWallet::Reset() {
    gold = 0;
    gems = 10;
    keys = 1;
    specialKeys = 0;
    lifeToken = 0;
    evolutionToken = 0;
    essences = 0;
    energy = 30;
}

// Runs after the document has filled the fields, and raises negative balances to 0 without telling
// listeners.
void SOWallet::Load() {
    for (CurrencyType type :
         {CurrencyType::Gold, CurrencyType::Gems, CurrencyType::Keys, CurrencyType::SpecialKeys,
          CurrencyType::LifeToken, CurrencyType::EvolutionToken, CurrencyType::Essences, CurrencyType::Energy}) {
        int* balance = Balance(type);
        if (!balance || *balance >= 0) continue;
        LogWarning("Wallet: the save holds {} {}; it counts as 0", *balance, NameOf(type));
        *balance = 0;
    }
}

// Some keys are plural where the member is not, such as `LifeTokens`; saves depend on the key.
void SOWallet::Describe(Schema<SOWallet>& schema) {
    schema.Field("Gold", &SOWallet::gold)
        .Field("Gems", &SOWallet::gems)
        .Field("Keys", &SOWallet::keys)
        .Field("SpecialKeys", &SOWallet::specialKeys)
        .Field("LifeTokens", &SOWallet::lifeToken)
        .Field("EvolutionTokens", &SOWallet::evolutionToken)
        .Field("Essences", &SOWallet::essences)
        .Field("Energy", &SOWallet::energy);
}

}  // namespace Brackenspire::Data::User
