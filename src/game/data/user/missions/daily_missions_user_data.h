#pragma once

#include <array>
#include <span>

#include "engine/core/date_time.h"
#include "game/common/engine.h"
#include "game/data/records/character_death.h"
#include "game/data/records/currency.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/product.h"
#include "game/data/user/missions/mission_keys.h"
#include "game/data/user/missions/missions_wiring.h"

namespace Brackenspire::Data::User {

/// Today's mission counters, claim flags and medals. Everything starts over
/// at midnight of the trusted clock, or at the first load on a later day.
/// The counters move only while missions are unlocked; ads always count.
class DailyMissionsUserData final {
public:
    static constexpr int ChapterCount = 28;
    static constexpr int DayliesCount = 11;

    /// After `AdsWatched` went up by one.
    Event<> OnAdWatched;

    DailyMissionsUserData() = default;
    DailyMissionsUserData(const DailyMissionsUserData&) = delete;
    DailyMissionsUserData& operator=(const DailyMissionsUserData&) = delete;
    ~DailyMissionsUserData() { Unsuscribe(); }

    void Wire(const MissionsWiring* value) { wiring = value; }
    void Reset();
    void Load(DateTime lastSession);
    void Suscribe();
    void Unsuscribe();
    int Get(DailyMissions mission) const;
    void Reward(int amount) { medals += amount; }
    void ShowAd();
    TimeSpan Remaining() const;
    void QA_RemoveDays(int days);
    void QA_UnlockAll();

    void OnDayEnds();
    /// A run with opening cards announces its start more than once; only
    /// the first announcement before the run's end counts.
    void OnGameStarted(const Map& map);
    void OnGameEnded(const EndGameData& end);
    void OnCharacterDied(const CharacterDeath& death);
    void OnDailyPurchased(std::span<const Product> rewards);
    void OnCratePurchased(std::span<const Product> rewards);
    void OnAdRewarded(int amount);
    void EquipmentItemUpgraded(int level, int maxLevel);
    void OnEnergyChargedWithAd();
    void OnCurrencyUpdated(CurrencyType type, int change);
    void OnLootGold(int amount);

    DateTime ResetDate() const { return resetDate; }
    int AdsWatched() const { return adsWatched; }
    int Medals() const { return medals; }
    void SetMedals(int value) { medals = value; }
    std::array<bool, DayliesCount>& ClaimedMissions() { return claimedMissions; }
    std::array<bool, DayliesCount>& ClaimedChests() { return claimedChest; }

    static void Describe(Schema<DailyMissionsUserData>& schema);

private:
    bool Counting() const { return wiring && wiring->MissionsUnlocked(); }
    void CountAd();

    DateTime resetDate = DateTime::MaxValue();
    int adsWatched = 0;
    int gamesPlayed = 0;
    int killedEnemies = 0;
    int killedBosses = 0;
    int shopProducts = 0;
    int shopChests = 0;
    int upgradedItems = 0;
    int energyAds = 0;
    int goldAdquired = 0;
    std::array<bool, ChapterCount> endedChapters{};
    std::array<bool, DayliesCount> claimedMissions{};
    std::array<bool, DayliesCount> claimedChest{};
    int medals = 0;
    const MissionsWiring* wiring = nullptr;
    bool runStarted = false;
};

}  // namespace Brackenspire::Data::User
