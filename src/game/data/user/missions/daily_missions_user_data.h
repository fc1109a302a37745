#pragma once

#include <array>

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/user/missions/mission_counters.h"
#include "game/data/user/missions/mission_keys.h"

namespace Brackenspire::Data::User {

/// Today's mission counters, claim flags and medals. Everything starts over
/// at midnight of the trusted clock, or at the first load on a later day.
/// The counters move only while missions are unlocked; ads always count.
class DailyMissionsUserData final : public MissionCounters {
public:
    static constexpr int ChapterCount = 28;
    static constexpr int DayliesCount = 11;

    void Reset();
    void Load(DateTime lastSession);
    int Get(DailyMissions mission) const;
    TimeSpan Remaining() const;
    void QA_UnlockAll();

    void OnDayEnds() override;
    /// A run with opening cards announces its start more than once; only
    /// the first announcement before the run's end counts.
    void OnGameStarted(const Map& map);
    void OnGameEnded(const EndGameData& end);
    void EquipmentItemUpgraded(int level, int maxLevel);

    std::array<bool, DayliesCount>& ClaimedMissions() { return claimedMissions; }
    std::array<bool, DayliesCount>& ClaimedChests() { return claimedChest; }

    static void Describe(Schema<DailyMissionsUserData>& schema);

private:
    int gamesPlayed = 0;
    int upgradedItems = 0;
    std::array<bool, ChapterCount> endedChapters{};
    std::array<bool, DayliesCount> claimedMissions{};
    std::array<bool, DayliesCount> claimedChest{};
    bool runStarted = false;
};

}  // namespace Brackenspire::Data::User
