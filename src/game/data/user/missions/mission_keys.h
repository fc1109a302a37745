#pragma once

#include "engine/core/enum.h"

namespace Brackenspire::Data {

BRACKEN_ENUM(DailyMissions, int, GamesPlayed, KilledEnemies, KilledBosses, ShopProducts, ShopChests, UpgradedItems,
             EnergyAds, GoldAdquired, EndedChapters, AdsWatched, LogIn)

BRACKEN_ENUM(WeeklyMissions, int, KilledEnemies, KilledBosses, ShopProducts, ShopChests, EnergyAds, GoldAdquired,
             MaxLevel, ClaimedPatrols, BeaconLevels, Sessions, AdsWatched)

BRACKEN_ENUM(Achievements, int, MaxChapter, MaxUserLevel, SpendGems25, FullEpicSet, OpenChests500, Sessions14,
             PatrolsClaimed15, NutLauncherKilledBosses5, NutLauncherKilledBosses10, NutLauncherKilledBosses15,
             NutLauncherCompletedChapters, MachineGunKilledBosses5, MachineGunKilledBosses10, MachineGunKilledBosses15,
             MachineGunCompletedChapters)

/// Mission tables name their counters by key; the three kinds share one
/// number space and the numbers are part of the table format.
namespace MissionKeys {
constexpr int FirstAchievement = 19;
constexpr int LastAchievement = 33;
constexpr int Sessions14 = 24;
}  // namespace MissionKeys

}  // namespace Brackenspire::Data
