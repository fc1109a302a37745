/*
 * Turns the mission tables' integer keys into counter values and passes game events on to the
 * three records that do the counting. The records share one wiring struct by address: the
 * constructor hands them its location and Load fills it from the asset pointers set in content, so
 * Load must run before the records can reach a neighbour. A lookup goes from key to kind to
 * enumerator to the owning record.
 */
#include "game/data/user/missions/so_missions.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/data/ad_placement.h"
#include "game/data/sales.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_wallet.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOMissions>();

struct DailyKey {
    int key;
    DailyMissions mission;
};
struct WeeklyKey {
    int key;
    WeeklyMissions mission;
};

// Keys do not follow the enum's order, so they are looked up instead of cast: key 2 is
// ShopProducts, while the enum's third entry is KilledBosses. Keys 34 and 35 continue after the
// achievements. A key must not appear in both tables, since GetValue asks the daily one first.
constexpr DailyKey dailyKeys[] = {
    {0, DailyMissions::GamesPlayed},   {1, DailyMissions::KilledEnemies}, {2, DailyMissions::ShopProducts},
    {3, DailyMissions::ShopChests},    {4, DailyMissions::KilledBosses},  {5, DailyMissions::EndedChapters},
    {6, DailyMissions::UpgradedItems}, {7, DailyMissions::EnergyAds},     {8, DailyMissions::GoldAdquired},
    {34, DailyMissions::LogIn},        {35, DailyMissions::AdsWatched}};

constexpr WeeklyKey weeklyKeys[] = {
    {9, WeeklyMissions::KilledEnemies}, {10, WeeklyMissions::KilledBosses},   {11, WeeklyMissions::ShopProducts},
    {12, WeeklyMissions::ShopChests},   {13, WeeklyMissions::EnergyAds},      {14, WeeklyMissions::GoldAdquired},
    {15, WeeklyMissions::MaxLevel},     {16, WeeklyMissions::ClaimedPatrols}, {17, WeeklyMissions::BeaconLevels},
    {18, WeeklyMissions::Sessions},     {36, WeeklyMissions::AdsWatched}};
}  // namespace

SOMissions::SOMissions() { Wire(); }

void SOMissions::Wire() {
    daylies.Wire(&wiring);
    weeklies.Wire(&wiring);
    achievements.Wire(&wiring);
}

void SOMissions::Reset() {
    daylies.Reset();
    weeklies.Reset();
    achievements.Reset();
}

// Listeners are dropped while the wiring still holds the neighbours they were attached to; each
// record then loads against the new set.
void SOMissions::Load(DateTime lastSession) {
    daylies.Unsuscribe();
    weeklies.Unsuscribe();
    achievements.Unsuscribe();
    // Filled by position, so the order must match MissionsWiring's fields. The last two share a
    // type: swapping them would still compile, and deals would be counted as crates.
    wiring = {progress,   wallet,     energy,   benefits,      inventory,
              systemData, rewardedAd, adReason, dailyProducts, crateProducts};
    daylies.Load(lastSession);
    weeklies.Load(lastSession);
    achievements.Load(lastSession);
}

bool SOMissions::IsDaily(int key) {
    for (auto [k, mission] : dailyKeys)
        if (k == key) return true;
    return false;
}

bool SOMissions::IsWeekly(int key) {
    for (auto [k, mission] : weeklyKeys)
        if (k == key) return true;
    return false;
}

DailyMissions SOMissions::GetDaily(int key) {
    for (auto [k, mission] : dailyKeys)
        if (k == key) return mission;
    throw std::out_of_range(fmt::format("Key {} not belong to DailyMissions", key));
}

WeeklyMissions SOMissions::GetWeekly(int key) {
    for (auto [k, mission] : weeklyKeys)
        if (k == key) return mission;
    throw std::out_of_range(fmt::format("Key {} not belong to WeeklyMissions", key));
}

// Achievement keys are contiguous and in enum order, so subtraction replaces a table: key 24 gives
// 24 - 19 = 5, Sessions14. An enumerator inserted in the middle would shift the meaning of later
// keys.
Data::Achievements SOMissions::GetAchievement(int key) {
    if (key < MissionKeys::FirstAchievement || key > MissionKeys::LastAchievement)
        throw std::out_of_range(fmt::format("Key {} not belong to Achievements", key));
    return static_cast<Data::Achievements>(key - MissionKeys::FirstAchievement);
}

// The kind is tested before its getter is called, so the getters' out_of_range is not reached from
// here; key 37 falls through to 0.
int SOMissions::GetValue(int key) const {
    if (IsDaily(key)) return daylies.Get(GetDaily(key));
    if (IsWeekly(key)) return weeklies.Get(GetWeekly(key));
    if (key >= MissionKeys::FirstAchievement && key <= MissionKeys::LastAchievement)
        return achievements.Get(GetAchievement(key));
    return 0;
}

void SOMissions::QA_RemoveDays(int days) {
    daylies.QA_RemoveDays(days);
    weeklies.QA_RemoveDays(days);
}

void SOMissions::QA_UnlockAll() {
    daylies.QA_UnlockAll();
    weeklies.QA_UnlockAll();
    achievements.QA_UnlockAll();
}

void SOMissions::OnGameEnded(const EndGameData& end) {
    daylies.OnGameEnded(end);
    weeklies.OnGameEnded(end);
    achievements.OnGameEnded(end);
}

void SOMissions::OnCharacterDied(const CharacterDeath& death) {
    daylies.OnCharacterDied(death);
    weeklies.OnCharacterDied(death);
    achievements.OnCharacterDied(death);
}

// Achievements receive neither gold nor shop purchases through this asset.
void SOMissions::OnLootGold(int amount) {
    daylies.OnLootGold(amount);
    weeklies.OnLootGold(amount);
}

void SOMissions::OnDailyPurchased(std::span<const Product> rewards) {
    daylies.OnDailyPurchased(rewards);
    weeklies.OnDailyPurchased(rewards);
}

void SOMissions::OnCratePurchased(std::span<const Product> rewards) {
    daylies.OnCratePurchased(rewards);
    weeklies.OnCratePurchased(rewards);
}

void SOMissions::Describe(Schema<SOMissions>& schema) {
    // The wiring name "daylies" further down binds the shop's deals and differs from this record's
    // name only in case.
    schema.Field("Daylies", &SOMissions::daylies)
        .Field("Weeklies", &SOMissions::weeklies)
        .Field("Achievements", &SOMissions::achievements)
        .Wiring("progress", &SOMissions::progress)
        .Wiring("wallet", &SOMissions::wallet)
        .Wiring("energy", &SOMissions::energy)
        .Wiring("benefits", &SOMissions::benefits)
        .Wiring("inventory", &SOMissions::inventory)
        .Wiring("systemData", &SOMissions::systemData)
        .Wiring("rewardedAd", &SOMissions::rewardedAd)
        .Wiring("adReason", &SOMissions::adReason)
        .Wiring("daylies", &SOMissions::dailyProducts)
        .Wiring("crates", &SOMissions::crateProducts);
}

}  // namespace Brackenspire::Data::User
