/*
 * Opens a seven-day window of gifts counted from the date the feature unlocks. Load either fixes
 * that date at once or waits for the unlock event, and both paths end in Unlock. Day, Active and
 * Remaining are worked out from the stored date at each call, so nothing has to be updated when a
 * day passes.
 */
#include "game/data/user/rewards/so_rookie_gifts.h"

#include <stdexcept>

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SORookieGifts>();
using Drovenix::OnlineDateTime;
}  // namespace

void SORookieGifts::Reset() {
    claimed = {};
    unlockDate = DateTime::MaxValue();
}

void SORookieGifts::Load() {
    if (progress && progress->IsUnlocked(Feature::RookieGifts)) {
        // An unlocked feature has no further event to wait for, so this path returns without
        // subscribing.
        Unlock();
        return;
    }
    Unsuscribe();
    Suscribe();
}

void SORookieGifts::Suscribe() {
    if (progress) subscriptions += progress->OnFeatureUnlocked.Subscribe(this, &SORookieGifts::OnFeatureUnlocked);
}

void SORookieGifts::Unsuscribe() { subscriptions.Clear(); }

void SORookieGifts::Unlock() {
    Unsuscribe();
    // The date is written once; later loads pass through here too and must not restart the seven
    // days.
    if (unlockDate == DateTime::MaxValue()) unlockDate = OnlineDateTime::Today();
}

void SORookieGifts::OnFeatureUnlocked(Feature feature) {
    if (feature == Feature::RookieGifts) Unlock();
}

void SORookieGifts::Claim(int day) {
    if (day < 1 || day > Days) throw std::out_of_range("day");
    // Days run from 1 and the array from 0, so day 7 is stored at index 6.
    claimed[static_cast<std::size_t>(day - 1)] = true;
    OnClaim(day);
}

// The unlock date itself is day 1, and six days later it is day 7.
int SORookieGifts::Day() const { return DaysBetween(unlockDate, OnlineDateTime::Today()) + 1; }

bool SORookieGifts::Active() const {
    // Before unlocking, the date is MaxValue and the comparison fails, so Day is not evaluated.
    // Day 7 still passes the last test and day 8 ends the window.
    return progress && progress->IsUnlocked(Feature::RookieGifts) && unlockDate <= OnlineDateTime::Now() &&
           Day() < Days + 1;
}

// Turns negative once the end date has passed.
TimeSpan SORookieGifts::Remaining() const { return EndingDate() - OnlineDateTime::Now(); }

void SORookieGifts::QA_RemoveDays(int days) {
    // MaxValue has to stay exact, since Unlock recognises a date not yet set by it.
    if (unlockDate != DateTime::MaxValue()) unlockDate = MovedBack(unlockDate, days);
}

void SORookieGifts::Describe(Schema<SORookieGifts>& schema) {
    schema.FieldAs<FreshArray<bool, Days>>("Claimed", &SORookieGifts::claimed)
        .FieldAs<DocumentDate>("UnlockDate", &SORookieGifts::unlockDate)
        .Wiring("progress", &SORookieGifts::progress);
}

}  // namespace Brackenspire::Data::User
