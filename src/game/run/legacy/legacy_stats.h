#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/characters/stat.h"
#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/run/legacy/legacy_user_data.h"

/// The play statistics of the game's previous generation. Nothing in the
/// game makes or feeds them.
namespace Drovenix::Data {

/// One chapter's results.
struct ChapterStats {
    int number = 0;
    std::string name;
    int games = 0;
    int victories = 0;
    int losses = 0;
    int dropouts = 0;
    float time = 0;
    float gametime = 0;

    ChapterStats() = default;
    explicit ChapterStats(int number) : number(number) {}

    /// One more game: won or lost when `finished`, dropped out otherwise.
    void Ended(bool finished, bool victory, float time, float gametime);

    bool operator==(const ChapterStats&) const = default;
    /// "ChapterStats { number = 1, name = , games = 0, ... }".
    std::string ToString() const;

    static void Describe(Schema<ChapterStats>& schema);
};

/// Lifetime totals of the play, counted as the run reports what happens.
class SOStats : public DataAsset {
public:
    /// A total's stored name and member.
    using Counter = std::pair<std::string_view, int SOStats::*>;

    SOUserData* userData = nullptr;
    int Total_Games = 0;
    int Total_Victories = 0;
    int Total_Losses = 0;
    int Total_Dropouts = 0;
    int Total_PlayedMinutes = 0;
    int Total_EnemiesKilled = 0;
    int Total_ElitesKilled = 0;
    int Total_BossesKilled = 0;
    int Total_GreenCrystalsObtained = 0;
    int Total_OrangeCrystalsObtained = 0;
    int Total_PurpleCrystalsObtained = 0;
    int Total_GoldObtained = 0;
    int Total_SpecialBoxesClaimed = 0;
    int Total_BurgersConsumed = 0;
    int Total_BombsUsed = 0;
    int Total_MagnetsUsed = 0;
    int Total_EnergySpent = 0;
    int Total_ChallengesCompleted = 0;
    int Total_MegachallengesCompleted = 0;
    std::vector<ChapterStats> Total_Chapters;

    static const std::array<Counter, 19>& Totals();

    /// `values` grown with false entries to `level` entries, entry
    /// [level - 1] true.
    virtual void SetLevelList(int level, std::vector<bool>& values);
    virtual void Reset() { Copy(nullptr); }
    /// The totals and chapters of `stat`; all zero and none without one.
    virtual void Copy(const SOStats* stat);
    /// Spent energy is counted.
    virtual void UpdateEnergy(int deltaEnergy);
    /// One crystal by its experience: green up to 5, orange up to 25, purple above.
    virtual void LootExperience(int experience);
    /// A life change is a burger eaten.
    virtual void ApplyStat(Gameplay::Stat::StatType type, float amount);
    virtual void LootSpecialBox() { ++Total_SpecialBoxesClaimed; }
    virtual void LootMagnet() { ++Total_MagnetsUsed; }
    virtual void LootGold(int gold) { Total_GoldObtained += gold; }
    virtual void BombExplode() { ++Total_BombsUsed; }
    virtual void EnemyKill(bool elite);
    virtual void EndGame(const Brackenspire::Data::EndGameData&) {}

    static void Describe(Schema<SOStats>& schema);
};

/// The counters that missions read. They start counting once the player has
/// passed the first chapter.
class SOMissionStats final : public SOStats {
public:
    using Counter = std::pair<std::string_view, int SOMissionStats::*>;

    int Today_GamesPlayed = 0;
    int Today_KilledEnemies = 0;
    int Today_ShopProducts = 0;
    int Today_ShopChests = 0;
    int Today_KilledBosses = 0;
    int Today_UpgradedItems = 0;
    int Today_EnergyAds = 0;
    int Today_Gold = 0;
    std::vector<bool> today_EndedChapters;
    DateTime resetTimeDAY;

    int ThisWeek_KilledEnemies = 0;
    int ThisWeek_KilledBosses = 0;
    int ThisWeek_ShopProducts = 0;
    int ThisWeek_ShopChests = 0;
    int ThisWeek_EnergyAds = 0;
    int ThisWeek_Gold = 0;
    int ThisWeek_MaxLevel = 0;
    int ThisWeek_ClaimedPatrols = 0;
    int ThisWeek_BeaconLevels = 0;
    int ThisWeek_Sessions = 0;
    DateTime resetTimeWEEK;

    int Global_MaxChapter = 0;
    int Global_MaxUserLevel = 0;
    int Global_SpendedStars = 0;
    int Global_EpicEquipmentCategory = 0;
    int Global_OpenedChests = 0;
    int Global_Sessions = 0;
    int Global_PatrolsClaimed = 0;
    int Global_NutLauncherKilledBosses = 0;
    int Global_LeverKilledBosses = 0;
    std::vector<bool> global_NutLauncherCompletedChapters;
    std::vector<bool> global_LeverCompletedChapters;

    static const std::array<Counter, 8>& Dailies();
    static const std::array<Counter, 10>& Weeklies();
    static const std::array<Counter, 9>& Lifetimes();

    /// The linked user has passed the first chapter.
    bool MapRequirement() const { return userData && userData->Map > 1; }

    void SetLevelList(int level, std::vector<bool>& values) override;
    void Reset() override;
    void UpdateEnergy(int deltaEnergy) override;
    void LootExperience(int experience) override;
    void ApplyStat(Gameplay::Stat::StatType type, float amount) override;
    void LootSpecialBox() override;
    void LootMagnet() override;
    void LootGold(int gold) override;
    void BombExplode() override;
    void EnemyKill(bool elite) override;
    void EndGame(const Brackenspire::Data::EndGameData& data) override;

    void ShopProductBought();
    void ShopCrateBought();
    void LevelLaunched();

    void SetToday_EndedChapter(int level) { SetLevelList(level, today_EndedChapters); }
    void SetGlobal_NutLauncherCompletedChapters(int level) { SetLevelList(level, global_NutLauncherCompletedChapters); }
    void SetGlobal_LeverCompletedChapters(int level) { SetLevelList(level, global_LeverCompletedChapters); }
    /// How many chapters each list holds as done.
    int Today_EndedChapters() const;
    int Global_NutLauncherCompletedChapters() const;
    int Global_LeverCompletedChapters() const;

    /// Daily counters restart tomorrow at 00:00 by the trusted clock, weekly
    /// ones seven days from today's 00:00.
    void ResetDailies();
    void ResetWeeklies();
    void ResetArchivements();

    /// The counter behind a mission's key; 0 for an unknown key.
    int GetValue(int key) const;

    static void Describe(Schema<SOMissionStats>& schema);
};

/// The statistics sent to the back-end, taken once from the mission statistics.
class SOVantorelStats final : public SOStats {
public:
    bool created = false;

    /// Reset clears `created`; the base reset copies nothing here, since
    /// `Copy` takes only an existing source.
    void Reset() override;
    void Copy(const SOStats* stat) override;
    /// Copies the linked user's mission statistics the first time.
    void UpdateData();

    static void Describe(Schema<SOVantorelStats>& schema);
};

}  // namespace Drovenix::Data
