#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/date_time.h"
#include "game/common/engine.h"
#include "game/data/records/character_death.h"
#include "game/data/records/currency.h"
#include "game/data/records/product.h"
#include "game/data/user/missions/missions_wiring.h"

namespace Brackenspire::Data::User {

/// What the daily and the weekly mission records count alike: the ads, the
/// kills, the shop's purchases, the energy charged with an ad and the gold
/// earned, with the period's reset date and its medals. The counters move
/// only while missions are unlocked; ads always count. Each record keeps its
/// own members in the document's order and says when its period ends.
class MissionCounters {
public:
    /// After `AdsWatched` went up by one.
    Event<> OnAdWatched;

    MissionCounters(const MissionCounters&) = delete;
    MissionCounters& operator=(const MissionCounters&) = delete;

    void Wire(const MissionsWiring* value) { wiring = value; }
    /// Attaches to (detaches from) the trusted clock's midnights, the
    /// wallet's gold and the energy's ads.
    void Suscribe();
    void Unsuscribe();
    /// Midnight of the trusted clock passed while the game ran.
    virtual void OnDayEnds() = 0;
    void Reward(int amount) { medals += amount; }
    void ShowAd();
    void QA_RemoveDays(int days);

    void OnCharacterDied(const CharacterDeath& death);
    void OnDailyPurchased(std::span<const Product> rewards);
    void OnCratePurchased(std::span<const Product> rewards);
    void OnAdRewarded(int amount);
    void OnEnergyChargedWithAd();
    void OnCurrencyUpdated(CurrencyType type, int change);
    void OnLootGold(int amount);

    DateTime ResetDate() const { return resetDate; }
    /// The reset date as ticks, stored with it; not in the document.
    std::int64_t ResetDateView() const { return resetDateView; }
    int AdsWatched() const { return adsWatched; }
    int Medals() const { return medals; }
    void SetMedals(int value) { medals = value; }

protected:
    MissionCounters() = default;
    ~MissionCounters() = default;

    bool Counting() const { return wiring && wiring->MissionsUnlocked(); }
    /// The shared counters and the medals back to zero; the reset date and
    /// the claims are the record's.
    void ResetCounters();
    /// Stores the reset date and its ticks together.
    void SetResetDate(DateTime value) {
        resetDate = value;
        resetDateView = value.Ticks();
    }
    /// The count of a mission whose counter both records keep, for either
    /// record's mission keys; none for a mission of the record's own.
    template <class Missions>
    std::optional<int> SharedCount(Missions mission) const {
        switch (mission) {
            case Missions::KilledEnemies:
                return killedEnemies;
            case Missions::KilledBosses:
                return killedBosses;
            case Missions::ShopProducts:
                return shopProducts;
            case Missions::ShopChests:
                return shopChests;
            case Missions::EnergyAds:
                return energyAds;
            case Missions::GoldAdquired:
                return goldAdquired;
            case Missions::AdsWatched:
                return adsWatched;
            default:
                return std::nullopt;
        }
    }

    DateTime resetDate = DateTime::MaxValue();
    std::int64_t resetDateView = DateTime::MaxValue().Ticks();
    int adsWatched = 0;
    int killedEnemies = 0;
    int killedBosses = 0;
    int shopProducts = 0;
    int shopChests = 0;
    int energyAds = 0;
    int goldAdquired = 0;
    int medals = 0;
    const MissionsWiring* wiring = nullptr;

private:
    void CountAd();
    Subscriptions subscriptions;
};

}  // namespace Brackenspire::Data::User
