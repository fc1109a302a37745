/*
 * Balances are changed through one path: Reward, GiveProduct, both Charge forms, Reset and Copy
 * all end in Set, which asks Find for the row of the currency, stores the new value and raises two
 * events. A currency without a row reads as 0 and swallows writes, so callers can loop over the
 * whole enum. The flags below are separate state, opened by keys found in the device store, and
 * the settings are plain values with a reset.
 */
#include "game/run/legacy/legacy_wallet.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/storage/device_store.h"
#include "engine/storage/key_value_store.h"

namespace Drovenix::Data {

// Ties a currency to its balance and its event through member pointers, so one row serves every
// wallet instance.
struct SOWallet::Slot {
    CurrencyType type;
    int SOWallet::*balance;
    Event<int> SOWallet::*event;
};

const SOWallet::Slot* SOWallet::Find(CurrencyType type) {
    // The table is static, so the pointer Find returns stays valid after the call. A new currency
    // needs a row here before it can hold a balance.
    static constexpr std::array<Slot, 5> slots{{
        {CurrencyType::Gold, &SOWallet::gold, &SOWallet::OnGoldUpdated},
        {CurrencyType::Gems, &SOWallet::stars, &SOWallet::OnStarsUpdated},
        {CurrencyType::Keys, &SOWallet::keys, &SOWallet::OnKeysUpdated},
        {CurrencyType::SpecialKeys, &SOWallet::specialKeys, &SOWallet::OnSpecialKeysUpdated},
        {CurrencyType::Essences, &SOWallet::essences, &SOWallet::OnEssencesUpdated},
    }};
    const auto found = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.type == type; });
    return found == slots.end() ? nullptr : &*found;
}

int SOWallet::operator[](CurrencyType type) const {
    const Slot* slot = Find(type);
    return slot ? this->*slot->balance : 0;
}

void SOWallet::Set(CurrencyType type, int value) {
    const Slot* slot = Find(type);
    if (!slot) return;
    // The exchange stores the new value and hands back the old one, so going from 30 to 50 gives a
    // delta of 20. Setting the same value still raises both events, with 0.
    const int delta = value - std::exchange(this->*slot->balance, value);
    (this->*slot->event)(delta);
    OnCurrencyUpdated(type, delta);
}

void SOWallet::Reward(const SOSystemData::RewardByUserLevel& reward) {
    // Four separate changes: a listener to the stars event still reads the old keys, special keys
    // and essences.
    SetStars(stars + reward.Stars);
    SetKeys(keys + reward.Keys);
    SetSpecialKeys(specialKeys + reward.SpecialKeys);
    SetEssences(essences + reward.Essences);
}

bool SOWallet::GiveProduct(Product::Type type, int amount) {
    // This check comes first so that only exchangeable products reach the conversion to a
    // currency.
    if (!Currency::CanExchange(type)) return false;
    const CurrencyType currency = Currency::FromProduct(type);
    Set(currency, (*this)[currency] + amount);
    return true;
}

bool SOWallet::CanAfford(CurrencyType currency, int amount) const {
    // Without a balance, only a cost of 0 or less counts as affordable.
    return Find(currency) ? (*this)[currency] >= amount : amount <= 0;
}

bool SOWallet::Charge(CurrencyType currency, int amount) {
    const int balance = (*this)[currency];
    // Nothing is stored or announced on refusal. A balance of 50 refuses 60, but pays exactly 50
    // and drops to 0.
    if (balance < amount) return false;
    Set(currency, balance - amount);
    return true;
}

bool SOWallet::Charge(const Currency& cost) {
    const int balance = (*this)[cost.type];
    // The cost itself decides whether the balance is enough, the same test CanAfford uses for a
    // Currency.
    if (!cost.IsEnough(balance)) return false;
    Set(cost.type, balance - cost.Amount());
    return true;
}

void SOWallet::Reset() {
    // Goes through Set rather than clearing the fields, so listeners hear each drop: 120 gold is
    // announced as -120.
    for (CurrencyType type : EnumValues<CurrencyType>()) Set(type, 0);
}

void SOWallet::Copy(const SOWallet& from) {
    // Listeners of this wallet get the differences; the source is only read.
    for (CurrencyType type : EnumValues<CurrencyType>()) Set(type, from[type]);
}

void SOUserFlags::UpdateData() {
    // These are the names in the device store, not the field names of Describe: the gems bank has
    // a different one in each.
    static constexpr std::array<std::pair<std::string_view, bool SOUserFlags::*>, 7> keys{{
        {"ChallengeFeatureUnlocked", &SOUserFlags::ChallengeFeatureUnlocked},
        {"LabFeatureUnlocked", &SOUserFlags::LabFeatureUnlocked},
        {"MissionsFeatureUnlocked", &SOUserFlags::MissionsFeatureUnlocked},
        {"PatrolFeatureUnlocked", &SOUserFlags::PatrolFeatureUnlocked},
        {"DailyRewardsFeatureUnlocked", &SOUserFlags::DailyRewardsFeatureUnlocked},
        {"DailyChallengesFeatureUnlocked", &SOUserFlags::DailyChallengesFeatureUnlocked},
        {"GemsBankUnlocked", &SOUserFlags::GemsBankFeatureUnlocked},
    }};
    for (const auto& [key, flag] : keys) UpdateFlag(key, this->*flag);
}

void SOUserFlags::UpdateFlag(std::string_view key, bool& value) {
    KeyValueStore& store = DeviceStore::Get();
    // Only the key's presence counts, its stored value is not read. A missing key leaves the flag
    // as it is, so a later call cannot close a feature opened earlier.
    if (!store.HasKey(key)) return;
    value = true;
    store.DeleteKey(key);
}

void SOUserFlags::Describe(Schema<SOUserFlags>& schema) {
    schema.Field("ChallengeFeatureUnlocked", &SOUserFlags::ChallengeFeatureUnlocked)
        .Field("LabFeatureUnlocked", &SOUserFlags::LabFeatureUnlocked)
        .Field("MissionsFeatureUnlocked", &SOUserFlags::MissionsFeatureUnlocked)
        .Field("PatrolFeatureUnlocked", &SOUserFlags::PatrolFeatureUnlocked)
        .Field("DailyRewardsFeatureUnlocked", &SOUserFlags::DailyRewardsFeatureUnlocked)
        .Field("DailyChallengesFeatureUnlocked", &SOUserFlags::DailyChallengesFeatureUnlocked)
        .Field("GemsBankFeatureUnlocked", &SOUserFlags::GemsBankFeatureUnlocked);
}

void SOConfigData::Audio::Describe(Schema<Audio>& schema) {
    schema.Field("muted", &Audio::muted).Field("volume", &Audio::volume);
}

void SOConfigData::Reset() {
    vibration = joystick = true;
    // Both channels return to unmuted at volume 0.5, the defaults of Audio.
    fx = music = Audio{};
}

void SOConfigData::Describe(Schema<SOConfigData>& schema) {
    schema.Field("vibration", &SOConfigData::vibration)
        .Field("joystick", &SOConfigData::joystick)
        .Field("fx", &SOConfigData::fx)
        .Field("music", &SOConfigData::music);
}

}  // namespace Drovenix::Data
