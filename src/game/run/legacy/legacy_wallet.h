#pragma once

#include <string_view>

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/data/so_system_data.h"

/// The wallet, feature flags and settings of the game's previous generation,
/// kept beside today's (`Brackenspire::Data::User`). Nothing in the game makes
/// or stores them.
namespace Drovenix::Data {

using Brackenspire::Data::Currency;
using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::Product;

/// Five balances. Every change is stored first, then announced by the
/// currency's own event and by `OnCurrencyUpdated`, both with the change.
class SOWallet final : public DataAsset {
public:
    Event<int> OnStarsUpdated;
    Event<int> OnGoldUpdated;
    Event<int> OnKeysUpdated;
    Event<int> OnSpecialKeysUpdated;
    Event<int> OnEssencesUpdated;
    Event<CurrencyType, int> OnCurrencyUpdated;

    int Stars() const { return stars; }
    int Gold() const { return gold; }
    int Keys() const { return keys; }
    int SpecialKeys() const { return specialKeys; }
    int Essences() const { return essences; }
    void SetStars(int value) { Set(CurrencyType::Gems, value); }
    void SetGold(int value) { Set(CurrencyType::Gold, value); }
    void SetKeys(int value) { Set(CurrencyType::Keys, value); }
    void SetSpecialKeys(int value) { Set(CurrencyType::SpecialKeys, value); }
    void SetEssences(int value) { Set(CurrencyType::Essences, value); }

    /// Stars are the `Gems` balance; types without a balance read 0 and
    /// ignore being set.
    int operator[](CurrencyType type) const;
    void Set(CurrencyType type, int value);

    /// Pays the level's currencies; its energy and item parts are not paid here.
    void Reward(const SOSystemData::RewardByUserLevel& reward);
    /// False for a product that is no currency.
    bool GiveProduct(Product::Type type, int amount);
    bool GiveProduct(const Product& product) { return GiveProduct(product.type, product.amount); }

    bool CanAfford(CurrencyType currency, int amount) const;
    bool CanAfford(const Currency& cost) const { return cost.IsEnough((*this)[cost.type]); }
    bool Charge(CurrencyType currency, int amount);
    bool Charge(const Currency& cost);

    void Reset();
    void Copy(const SOWallet& from);

private:
    struct Slot;
    static const Slot* Find(CurrencyType type);

    int stars = 0;
    int gold = 0;
    int keys = 0;
    int specialKeys = 0;
    int essences = 0;
};

/// Which menu features the player has opened.
class SOUserFlags final : public DataAsset {
public:
    bool ChallengeFeatureUnlocked = false;
    bool LabFeatureUnlocked = false;
    bool MissionsFeatureUnlocked = false;
    bool PatrolFeatureUnlocked = false;
    bool DailyRewardsFeatureUnlocked = false;
    bool DailyChallengesFeatureUnlocked = false;
    bool GemsBankFeatureUnlocked = false;

    /// Takes over the flags that very old builds kept in the device store:
    /// each key found there opens its feature and is deleted.
    void UpdateData();
    static void UpdateFlag(std::string_view key, bool& value);

    static void Describe(Schema<SOUserFlags>& schema);
};

class SOConfigData final : public DataAsset {
public:
    struct Audio {
        bool muted = false;
        float volume = 0.5f;

        static void Describe(Schema<Audio>& schema);
    };

    bool vibration = true;
    bool joystick = true;
    Audio fx;
    Audio music;

    void Reset();

    static void Describe(Schema<SOConfigData>& schema);
};

}  // namespace Drovenix::Data
