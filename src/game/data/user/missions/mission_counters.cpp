/*
 * Counts the events that mission periods have in common and feeds them from the clock, wallet,
 * energy, ad placement and shop. Suscribe connects whichever sources the wiring holds, and the
 * handlers filter each event before adding to a counter. Watched ads take their own path: ShowAd
 * either counts at once or waits for the placement's reward, and both end in CountAd.
 */
#include "game/data/user/missions/mission_counters.h"

#include "game/common/online_date_time.h"
#include "game/data/ad_placement.h"
#include "game/data/sales.h"
#include "game/data/so_text.h"
#include "game/data/user/dated.h"
#include "game/data/user/missions/mission_period.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_wallet.h"

namespace Brackenspire::Data::User {

using Drovenix::OnlineDateTime;

// Compares whole days, so a reset date of today already counts as reached at any hour. An unready
// clock answers false, which keeps progress instead of clearing it on an unknown date.
bool ResetDateReached(DateTime resetDate) {
    return OnlineDateTime::Ready() && resetDate.Date() <= OnlineDateTime::Today();
}

void MissionCounters::ResetCounters() {
    adsWatched = killedEnemies = killedBosses = shopProducts = shopChests = energyAds = goldAdquired = medals = 0;
}

void MissionCounters::Suscribe() {
    // OnDayEnds is virtual, so the call lands in the derived record, which decides whether its
    // period is over.
    subscriptions += OnlineDateTime::OnDayEnds.Subscribe(this, &MissionCounters::OnDayEnds);
    if (!wiring) return;
    if (wiring->wallet)
        subscriptions += wiring->wallet->OnCurrencyUpdated.Subscribe(this, &MissionCounters::OnCurrencyUpdated);
    if (wiring->energy)
        subscriptions += wiring->energy->OnChargedWithAd.Subscribe(this, &MissionCounters::OnEnergyChargedWithAd);
    if (wiring->rewardedAd)
        subscriptions += wiring->rewardedAd->OnRewarded.Subscribe(
            [this](const Drovenix::Services::Ads::AdReward& reward) { OnAdRewarded(static_cast<int>(reward.Amount)); });
    if (wiring->daylies) subscriptions += wiring->daylies->OnSold.Subscribe(this, &MissionCounters::OnDailyPurchased);
    if (wiring->crates) subscriptions += wiring->crates->OnSold.Subscribe(this, &MissionCounters::OnCratePurchased);
}

void MissionCounters::Unsuscribe() { subscriptions.Clear(); }

void MissionCounters::CountAd() {
    // Raised before the event so that listeners read the new total.
    ++adsWatched;
    OnAdWatched();
}

void MissionCounters::ShowAd() {
    if (!Counting()) return;
    // With ads removed there is no ad to wait for, so the view is counted immediately. The
    // Counting test above has already ruled out null wiring.
    if (wiring->benefits && wiring->benefits->Get().RemoveAds()) {
        CountAd();
        return;
    }
    // The count follows when the placement reports its reward.
    if (wiring->rewardedAd) wiring->rewardedAd->ShowOrRemove(Brackenspire::Data::SOText::Of(wiring->adReason));
}

// Only moves the date; the counters are cleared when the date is next checked.
void MissionCounters::QA_RemoveDays(int days) { SetResetDate(MovedBack(resetDate, days)); }

void MissionCounters::OnCharacterDied(const CharacterDeath& death) {
    if (!Counting() || !death.enemy) return;
    ++killedEnemies;
    // A boss also counts as an enemy: one boss death raises both counters by 1.
    if (death.boss) ++killedBosses;
}

void MissionCounters::OnDailyPurchased(std::span<const Product>) {
    // Counts purchases, not products, so a sale of three products adds 1.
    if (Counting()) ++shopProducts;
}

void MissionCounters::OnCratePurchased(std::span<const Product>) {
    if (Counting()) ++shopChests;
}

void MissionCounters::OnAdRewarded(int amount) {
    // A reward of zero or less is not a watched ad. Counting is not tested here, so a reward
    // counts even while missions are locked.
    if (amount > 0) CountAd();
}

void MissionCounters::OnEnergyChargedWithAd() {
    if (Counting()) ++energyAds;
}

void MissionCounters::OnCurrencyUpdated(CurrencyType type, int change) {
    // Only gains count: +200 then -50 leaves 200 earned, so spending never lowers the progress.
    if (Counting() && type == CurrencyType::Gold && change > 0) goldAdquired += change;
}

// A direct entry for looted gold beside the wallet's event; the amount is added as given, without
// a sign test.
void MissionCounters::OnLootGold(int amount) {
    if (Counting()) goldAdquired += amount;
}

}  // namespace Brackenspire::Data::User
