#pragma once

#include "engine/core/date_time.h"
#include "game/common/engine.h"
#include "game/data/user/missions/achievements_user_data.h"
#include "game/data/user/missions/daily_missions_user_data.h"
#include "game/data/user/missions/weekly_missions_user_data.h"

namespace Brackenspire::Data::User {

/// Daily and weekly missions and the achievements, and the mapping of the
/// mission tables' keys to their counters.
class SOMissions final : public DataAsset {
public:
    SOMissions();

    void Reset();
    void Load(DateTime lastSession);
    /// The counter a mission key names; 0 for a key of no kind.
    int GetValue(int key) const;
    int GetValue(Data::Achievements achievement) const { return achievements.Get(achievement); }
    static DailyMissions GetDaily(int key);
    static WeeklyMissions GetWeekly(int key);
    static Data::Achievements GetAchievement(int key);
    static bool IsDaily(int key);
    static bool IsWeekly(int key);
    void QA_RemoveDays(int days);
    void QA_UnlockAll();

    /// The run's events, fanned out to the three records.
    void OnGameStarted(const Map& map) { daylies.OnGameStarted(map); }
    void OnGameEnded(const EndGameData& end);
    void OnCharacterDied(const CharacterDeath& death);
    void OnLootGold(int amount);
    /// A daily deal or a crate bought in the shop.
    void OnDailyPurchased(std::span<const Product> rewards);
    void OnCratePurchased(std::span<const Product> rewards);

    DailyMissionsUserData& Daylies() { return daylies; }
    WeeklyMissionsUserData& Weeklies() { return weeklies; }
    AchievementsUserData& Achievements() { return achievements; }

    static void Describe(Schema<SOMissions>& schema);

private:
    void Wire();

    SOProgress* progress = nullptr;
    SOWallet* wallet = nullptr;
    SOEnergy* energy = nullptr;
    SOBenefits* benefits = nullptr;
    SOInventory* inventory = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Drovenix::Services::Ads::SORewardedAd* rewardedAd = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;
    Brackenspire::Data::SOSales* dailyProducts = nullptr;
    Brackenspire::Data::SOSales* crateProducts = nullptr;
    DailyMissionsUserData daylies;
    WeeklyMissionsUserData weeklies;
    AchievementsUserData achievements;
    MissionsWiring wiring;
};

}  // namespace Brackenspire::Data::User
