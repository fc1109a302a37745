#include "game/data/user/missions/weekly_missions_user_data.h"

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"
#include "game/data/user/missions/mission_period.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_wallet.h"

namespace Brackenspire::Data::User {

using Drovenix::OnlineDateTime;

namespace {
constexpr int WeekDays = 7;
}

DateTime WeeklyMissionsUserData::NewResetDate() { return OnlineDateTime::Fallback().Date().AddDays(WeekDays); }

void WeeklyMissionsUserData::Reset() {
    resetDate = DateTime::MaxValue();
    adsWatched = killedEnemies = killedBosses = shopProducts = shopChests = energyAds = goldAdquired = maxLevel =
        claimedPatrol = beaconLevels = 0;
    sessions = 1;
    claimedMissions = {};
    claimedChest = {};
    medals = 0;
}

void WeeklyMissionsUserData::Load(DateTime lastSession) {
    Unsuscribe();
    if (resetDate == DateTime::MaxValue()) {
        resetDate = NewResetDate();
    } else if (ResetDateReached(resetDate)) {
        Reset();
        resetDate = NewResetDate();
    } else if (OnlineDateTime::Now() - lastSession > TimeSpan()) {
        ++sessions;
    }
    Suscribe();
}

void WeeklyMissionsUserData::Suscribe() {
    OnlineDateTime::OnDayEnds.Add(this, &WeeklyMissionsUserData::OnDayEnds);
    if (!wiring) return;
    if (wiring->wallet) wiring->wallet->OnCurrencyUpdated.Add(this, &WeeklyMissionsUserData::OnCurrencyUpdated);
    if (wiring->energy) wiring->energy->OnChargedWithAd.Add(this, &WeeklyMissionsUserData::OnEnergyChargedWithAd);
}

void WeeklyMissionsUserData::Unsuscribe() {
    OnlineDateTime::OnDayEnds.Remove(this, &WeeklyMissionsUserData::OnDayEnds);
    if (!wiring) return;
    if (auto* wallet = wiring->Live(wiring->wallet))
        wallet->OnCurrencyUpdated.Remove(this, &WeeklyMissionsUserData::OnCurrencyUpdated);
    if (auto* energy = wiring->Live(wiring->energy))
        energy->OnChargedWithAd.Remove(this, &WeeklyMissionsUserData::OnEnergyChargedWithAd);
}

int WeeklyMissionsUserData::Get(WeeklyMissions mission) const {
    using M = WeeklyMissions;
    switch (mission) {
        case M::KilledEnemies:
            return killedEnemies;
        case M::KilledBosses:
            return killedBosses;
        case M::ShopProducts:
            return shopProducts;
        case M::ShopChests:
            return shopChests;
        case M::EnergyAds:
            return energyAds;
        case M::GoldAdquired:
            return goldAdquired;
        case M::MaxLevel:
            return maxLevel;
        case M::ClaimedPatrols:
            return claimedPatrol;
        case M::BeaconLevels:
            return beaconLevels;
        case M::Sessions:
            return sessions;
        case M::AdsWatched:
            return adsWatched;
    }
    return 0;
}

void WeeklyMissionsUserData::CountAd() {
    ++adsWatched;
    OnAdWatched();
}

void WeeklyMissionsUserData::ShowAd() {
    if (!Counting()) return;
    if (wiring->benefits && wiring->benefits->Get().RemoveAds()) CountAd();
}

void WeeklyMissionsUserData::QA_RemoveDays(int days) { resetDate = MovedBack(resetDate, days); }

void WeeklyMissionsUserData::QA_UnlockAll() {
    adsWatched = 100;
    killedEnemies = goldAdquired = 100000;
    killedBosses = shopProducts = shopChests = energyAds = claimedPatrol = 1000;
    maxLevel = beaconLevels = sessions = 100;
}

void WeeklyMissionsUserData::OnDayEnds() {
    if (ResetDateReached(resetDate)) {
        Reset();
        resetDate = NewResetDate();
    } else {
        ++sessions;
    }
}

void WeeklyMissionsUserData::OnGameEnded(const EndGameData& end) {
    if (Counting() && end.mode == GameMode::Beacon) ++beaconLevels;
}

void WeeklyMissionsUserData::OnCharacterDied(const CharacterDeath& death) {
    if (!Counting() || !death.enemy) return;
    ++killedEnemies;
    if (death.boss) ++killedBosses;
}

void WeeklyMissionsUserData::OnDailyPurchased(std::span<const Product>) {
    if (Counting()) ++shopProducts;
}

void WeeklyMissionsUserData::OnCratePurchased(std::span<const Product>) {
    if (Counting()) ++shopChests;
}

void WeeklyMissionsUserData::OnAdRewarded(int amount) {
    if (amount > 0) CountAd();
}

// Only a level-up that reaches the top counts here, and only exactly there.
void WeeklyMissionsUserData::EquipmentItemUpgraded(int level, int maxLevel_) {
    if (Counting() && level == maxLevel_) ++maxLevel;
}

void WeeklyMissionsUserData::OnEnergyChargedWithAd() {
    if (Counting()) ++energyAds;
}

void WeeklyMissionsUserData::OnCurrencyUpdated(CurrencyType type, int change) {
    if (Counting() && type == CurrencyType::Gold && change > 0) goldAdquired += change;
}

void WeeklyMissionsUserData::OnLootGold(int amount) {
    if (Counting()) goldAdquired += amount;
}

void WeeklyMissionsUserData::OnPatrolCollected() {
    if (Counting()) ++claimedPatrol;
}

void WeeklyMissionsUserData::Describe(Schema<WeeklyMissionsUserData>& schema) {
    DescribeAdListener(schema);
    schema.FieldAs<DocumentDate>("ResetDate", &WeeklyMissionsUserData::resetDate)
        .Field("AdsWatched", &WeeklyMissionsUserData::adsWatched)
        .Field("KilledEnemies", &WeeklyMissionsUserData::killedEnemies)
        .Field("KilledBosses", &WeeklyMissionsUserData::killedBosses)
        .Field("ShopProducts", &WeeklyMissionsUserData::shopProducts)
        .Field("ShopChests", &WeeklyMissionsUserData::shopChests)
        .Field("EnergyAds", &WeeklyMissionsUserData::energyAds)
        .Field("GoldAdquired", &WeeklyMissionsUserData::goldAdquired)
        .Field("MaxLevel", &WeeklyMissionsUserData::maxLevel)
        .Field("BeaconLevels", &WeeklyMissionsUserData::beaconLevels)
        .Field("ClaimedPatrols", &WeeklyMissionsUserData::claimedPatrol)
        .Field("Sessions", &WeeklyMissionsUserData::sessions)
        .FieldAs<FreshArray<bool, WeekliesCount>>("ClaimedMissions", &WeeklyMissionsUserData::claimedMissions)
        .FieldAs<FreshArray<bool, WeekliesCount>>("ClaimedChests", &WeeklyMissionsUserData::claimedChest)
        .Field("Medals", &WeeklyMissionsUserData::medals);
}

}  // namespace Brackenspire::Data::User
