#include "game/data/user/missions/mission_counters.h"

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/missions/mission_period.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_wallet.h"

namespace Brackenspire::Data::User {

using Drovenix::OnlineDateTime;

bool ResetDateReached(DateTime resetDate) {
    return OnlineDateTime::Ready() && resetDate.Date() <= OnlineDateTime::Today();
}

void MissionCounters::ResetCounters() {
    adsWatched = killedEnemies = killedBosses = shopProducts = shopChests = energyAds = goldAdquired = medals = 0;
}

void MissionCounters::Suscribe() {
    OnlineDateTime::OnDayEnds.Add(this, &MissionCounters::OnDayEnds);
    if (!wiring) return;
    if (wiring->wallet) wiring->wallet->OnCurrencyUpdated.Add(this, &MissionCounters::OnCurrencyUpdated);
    if (wiring->energy) wiring->energy->OnChargedWithAd.Add(this, &MissionCounters::OnEnergyChargedWithAd);
}

void MissionCounters::Unsuscribe() {
    OnlineDateTime::OnDayEnds.Remove(this, &MissionCounters::OnDayEnds);
    if (!wiring) return;
    if (auto* wallet = wiring->Live(wiring->wallet))
        wallet->OnCurrencyUpdated.Remove(this, &MissionCounters::OnCurrencyUpdated);
    if (auto* energy = wiring->Live(wiring->energy))
        energy->OnChargedWithAd.Remove(this, &MissionCounters::OnEnergyChargedWithAd);
}

void MissionCounters::CountAd() {
    ++adsWatched;
    OnAdWatched();
}

void MissionCounters::ShowAd() {
    if (!Counting()) return;
    if (wiring->benefits && wiring->benefits->Get().RemoveAds()) CountAd();
    // Otherwise the missions' ad placement is shown and its reward arrives
    // through `OnAdRewarded`.
}

void MissionCounters::QA_RemoveDays(int days) { resetDate = MovedBack(resetDate, days); }

void MissionCounters::OnCharacterDied(const CharacterDeath& death) {
    if (!Counting() || !death.enemy) return;
    ++killedEnemies;
    if (death.boss) ++killedBosses;
}

void MissionCounters::OnDailyPurchased(std::span<const Product>) {
    if (Counting()) ++shopProducts;
}

void MissionCounters::OnCratePurchased(std::span<const Product>) {
    if (Counting()) ++shopChests;
}

void MissionCounters::OnAdRewarded(int amount) {
    if (amount > 0) CountAd();
}

void MissionCounters::OnEnergyChargedWithAd() {
    if (Counting()) ++energyAds;
}

void MissionCounters::OnCurrencyUpdated(CurrencyType type, int change) {
    if (Counting() && type == CurrencyType::Gold && change > 0) goldAdquired += change;
}

void MissionCounters::OnLootGold(int amount) {
    if (Counting()) goldAdquired += amount;
}

}  // namespace Brackenspire::Data::User
