#pragma once

#include <array>

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/user/missions/mission_counters.h"
#include "game/data/user/missions/mission_keys.h"

namespace Brackenspire::Data::User {

/// This week's mission counters, claim flags and medals. A week lasts seven
/// calendar days from the day it was scheduled; `Sessions` counts each load
/// on a later moment and each midnight lived through in the game.
class WeeklyMissionsUserData final : public MissionCounters {
public:
    static constexpr int WeekliesCount = 11;

    void Reset();
    void Load(DateTime lastSession);
    int Get(WeeklyMissions mission) const;
    void QA_UnlockAll();

    void OnDayEnds() override;
    void OnGameEnded(const EndGameData& end);
    void EquipmentItemUpgraded(int level, int maxLevel);
    void OnPatrolCollected();

    std::array<bool, WeekliesCount>& ClaimedMissions() { return claimedMissions; }
    std::array<bool, WeekliesCount>& ClaimedChests() { return claimedChest; }

    static void Describe(Schema<WeeklyMissionsUserData>& schema);

private:
    static DateTime NewResetDate();

    int maxLevel = 0;
    int beaconLevels = 0;
    int claimedPatrol = 0;
    int sessions = 1;
    std::array<bool, WeekliesCount> claimedMissions{};
    std::array<bool, WeekliesCount> claimedChest{};
};

}  // namespace Brackenspire::Data::User
