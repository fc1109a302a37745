/*
 * Opens and closes time-limited offers from one stored date each, with a sentinel date standing
 * for not started. The starter pack and weapon offer begin through the shared base, which either
 * unlocks at load or waits for the feature event; the gems bank keeps its own listener and date
 * stamp. Active and expired states are worked out from date and clock on each call.
 */
#include "game/data/user/offers/so_timed_offers.h"

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOStarterPack, SOWeaponOffer, SOGemsBank>();
using Drovenix::OnlineDateTime;
}  // namespace

void FeatureGatedOffer::Load() {
    Unsuscribe();
    // An already unlocked feature reaches Unlock on each load, so overrides must leave an existing
    // date alone or the window would restart.
    if (Unlocked())
        Unlock();
    else
        Suscribe();
}

void FeatureGatedOffer::Suscribe() {
    if (progress) subscriptions += progress->OnFeatureUnlocked.Subscribe(this, &FeatureGatedOffer::OnFeatureUnlocked);
}

void FeatureGatedOffer::Unsuscribe() { subscriptions.Clear(); }

void FeatureGatedOffer::OnFeatureUnlocked(Feature value) {
    if (value != feature) return;
    Unsuscribe();
    Unlock();
}

void SOStarterPack::Unlock() {
    if (unlockDate == DateTime::MaxValue()) unlockDate = OnlineDateTime::Today();
}

int SOStarterPack::Day() const { return DaysBetween(unlockDate, OnlineDateTime::Today()) + 1; }

bool SOStarterPack::Active() const {
    DateTime today = OnlineDateTime::Today();
    // The window is half-open: unlocked on the 3rd, the pack is on sale through the 9th and
    // finished on the 10th. The sentinel test comes first so that seven days are not added to
    // MaxValue.
    return unlockDate != DateTime::MaxValue() && today >= unlockDate && today < FinishDate();
}

bool SOStarterPack::Finished() const {
    return unlockDate != DateTime::MaxValue() && OnlineDateTime::Today() >= FinishDate();
}

void SOStarterPack::QA_RemoveDays(int days) {
    // Moving the sentinel would make it an ordinary date, and a locked pack would count as
    // started.
    if (unlockDate != DateTime::MaxValue()) unlockDate = MovedBack(unlockDate, days);
}

void SOStarterPack::Describe(Schema<SOStarterPack>& schema) {
    schema.FieldAs<DocumentDate>("UnlockDate", &SOStarterPack::unlockDate).Wiring("progress", &SOStarterPack::progress);
}

void SOWeaponOffer::Unlock() {
    // Takes the moment, not the day: unlocked at 20:00, the offer ends at 08:00 next morning.
    if (unlockDate == DefaultDate()) unlockDate = OnlineDateTime::Now();
}

bool SOWeaponOffer::Active() const {
    DateTime now = OnlineDateTime::Now();
    return unlockDate != DefaultDate() && now >= unlockDate && now < FinishDate();
}

bool SOWeaponOffer::Finished() const { return unlockDate != DefaultDate() && OnlineDateTime::Now() >= FinishDate(); }

void SOWeaponOffer::QA_RemoveDays(int days) {
    if (unlockDate != DefaultDate()) unlockDate = MovedBack(unlockDate, days);
}

void SOWeaponOffer::Describe(Schema<SOWeaponOffer>& schema) {
    schema.FieldAs<DocumentDate>("UnlockDate", &SOWeaponOffer::unlockDate).Wiring("progress", &SOWeaponOffer::progress);
}

void SOGemsBank::Reset() {
    size = GemsBankSize::S;
    step = 0;
    dateStamp = DateTime::MinValue();
}

void SOGemsBank::Load() {
    Unsuscribe();
    if (progress && progress->IsUnlocked(Feature::GemsBank) && dateStamp == DateTime::MinValue())
        dateStamp = OnlineDateTime::Fallback();
    Suscribe();
}

void SOGemsBank::Suscribe() {
    if (progress) subscriptions += progress->OnFeatureUnlocked.Subscribe(this, &SOGemsBank::OnFeatureUnlocked);
}

void SOGemsBank::Unsuscribe() { subscriptions.Clear(); }

void SOGemsBank::OnFeatureUnlocked(Feature feature) {
    if (feature == Feature::GemsBank) dateStamp = OnlineDateTime::Fallback();
}

bool SOGemsBank::ClaimExpired() const {
    // Without the first test an unstamped bank would look expired.
    return dateStamp != DateTime::MinValue() && OnlineDateTime::Fallback() - dateStamp >= TimeSpan(1, 0, 0, 0);
}

void SOGemsBank::NextStep(int steps) {
    // With 5 steps the bank is full at step 4; the call that gets there stamps the date, and later
    // calls return early so the window does not restart.
    if (step >= steps - 1) return;
    ++step;
    if (step == steps - 1) dateStamp = OnlineDateTime::Fallback();
}

void SOGemsBank::NextSize() {
    // Wraps from XL back to S: (3 + 1) % 4 = 0.
    size = static_cast<GemsBankSize>((static_cast<int>(size) + 1) % EnumCount<GemsBankSize>());
    step = 0;
    dateStamp = DateTime::MinValue();
}

void SOGemsBank::QA_RemoveDays(int days) { dateStamp = MovedBack(dateStamp, days); }

void SOGemsBank::Describe(Schema<SOGemsBank>& schema) {
    schema.Field("Size", &SOGemsBank::size)
        .Field("Step", &SOGemsBank::step)
        .FieldAs<DocumentDate>("DateStamp", &SOGemsBank::dateStamp)
        .Wiring("progress", &SOGemsBank::progress);
}

}  // namespace Brackenspire::Data::User
