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

/// This week's mission counters, claim flags and medals. A week lasts seven
/// calendar days from the day it was scheduled; `Sessions` counts each load
/// on a later moment and each midnight lived through in the game.
class WeeklyMissionsUserData final {
public:
    static constexpr int ChapterCount = 28;
    static constexpr int WeekliesCount = 11;

    Event<> OnAdWatched;

    WeeklyMissionsUserData() = default;
    WeeklyMissionsUserData(const WeeklyMissionsUserData&) = delete;
    WeeklyMissionsUserData& operator=(const WeeklyMissionsUserData&) = delete;
    ~WeeklyMissionsUserData() { Unsuscribe(); }

    void Wire(const MissionsWiring* value) { wiring = value; }
    void Reset();
    void Load(DateTime lastSession);
    void Suscribe();
    void Unsuscribe();
    int Get(WeeklyMissions mission) const;
    void Reward(int amount) { medals += amount; }
    void ShowAd();
    void QA_RemoveDays(int days);
    void QA_UnlockAll();

    void OnDayEnds();
    void OnGameEnded(const EndGameData& end);
    void OnCharacterDied(const CharacterDeath& death);
    void OnDailyPurchased(std::span<const Product> rewards);
    void OnCratePurchased(std::span<const Product> rewards);
    void OnAdRewarded(int amount);
    void EquipmentItemUpgraded(int level, int maxLevel);
    void OnEnergyChargedWithAd();
    void OnCurrencyUpdated(CurrencyType type, int change);
    void OnLootGold(int amount);
    void OnPatrolCollected();

    DateTime ResetDate() const { return resetDate; }
    int Medals() const { return medals; }
    void SetMedals(int value) { medals = value; }
    std::array<bool, WeekliesCount>& ClaimedMissions() { return claimedMissions; }
    std::array<bool, WeekliesCount>& ClaimedChests() { return claimedChest; }

    static void Describe(Schema<WeeklyMissionsUserData>& schema);

private:
    bool Counting() const { return wiring && wiring->MissionsUnlocked(); }
    static DateTime NewResetDate();
    void CountAd();

    DateTime resetDate = DateTime::MaxValue();
    int adsWatched = 0;
    int killedEnemies = 0;
    int killedBosses = 0;
    int shopProducts = 0;
    int shopChests = 0;
    int energyAds = 0;
    int goldAdquired = 0;
    int maxLevel = 0;
    int beaconLevels = 0;
    int claimedPatrol = 0;
    int sessions = 1;
    std::array<bool, WeekliesCount> claimedMissions{};
    std::array<bool, WeekliesCount> claimedChest{};
    int medals = 0;
    const MissionsWiring* wiring = nullptr;
};

}  // namespace Brackenspire::Data::User
