/*
 * Holds the start of the automatic refill interval and the day's counts of paid refills. Load
 * gives both dates real values and clears counts left from another day, then subscribes so that a
 * day ending during play clears them too. Limits on refills and the energy itself are not handled
 * here: the charge methods count and raise their event.
 */
#include "game/data/user/so_energy.h"

#include "game/common/online_date_time.h"
#include "game/data/user/document_date.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOEnergy>();

using Drovenix::OnlineDateTime;

DateTime MovedBack(DateTime date, int days) {
    // Subtracts only if the result stays at or above MinValue: with 3 days, a date 2 days after
    // MinValue comes back unchanged.
    return date >= DateTime::MinValue().AddDays(days) ? date.AddDays(-days) : date;
}
}  // namespace

void SOEnergy::Reset() {
    lastAutoDate = DateTime::MaxValue();
    lastPaidDate = DateTime::MaxValue();
    adCount = 0;
    gemsCount = 0;
}

void SOEnergy::Load() {
    Unsuscribe();
    // MaxValue marks an interval never started. A stored start is kept, so time away counts
    // towards the refill.
    if (lastAutoDate == DateTime::MaxValue()) lastAutoDate = OnlineDateTime::Now();
    // After Reset the date is MaxValue, which is not today either, so a first load also takes this
    // branch.
    if (!OnlineDateTime::IsToday(lastPaidDate)) {
        lastPaidDate = OnlineDateTime::Today();
        adCount = 0;
        gemsCount = 0;
    }
    Suscribe();
}

// There is a single handle, and assigning to it replaces the one held before.
void SOEnergy::Suscribe() { dayEnds = OnlineDateTime::OnDayEnds.Subscribe(this, &SOEnergy::ResetPaidCharge); }
void SOEnergy::Unsuscribe() { dayEnds.Reset(); }

TimeSpan SOEnergy::ElapsedAutoCharge() const { return OnlineDateTime::Now() - lastAutoDate; }

// The new interval starts now, so time elapsed beyond a full interval is dropped unless the caller
// has used it first.
void SOEnergy::ResetAutoCharge() { lastAutoDate = OnlineDateTime::Now(); }

void SOEnergy::ResetPaidCharge() {
    lastPaidDate = OnlineDateTime::Today();
    adCount = 0;
    gemsCount = 0;
}

void SOEnergy::ChargeWithAds() {
    // Counting comes before the event so that listeners read the new total.
    ++adCount;
    OnChargedWithAd();
}

void SOEnergy::ChargeWithGems() {
    ++gemsCount;
    OnChargedWithGems();
}

void SOEnergy::QA_RemoveDays(int days) {
    lastAutoDate = MovedBack(lastAutoDate, days);
    // The paid counts stay as they are until the next Load finds that the date is no longer today.
    lastPaidDate = MovedBack(lastPaidDate, days);
}

void SOEnergy::Describe(Schema<SOEnergy>& schema) {
    schema.FieldAs<DocumentDate>("LastAutoDate", &SOEnergy::lastAutoDate)
        .FieldAs<DocumentDate>("LastPaidDate", &SOEnergy::lastPaidDate)
        .Field("AdCount", &SOEnergy::adCount)
        .Field("GemsCount", &SOEnergy::gemsCount);
}

}  // namespace Brackenspire::Data::User
