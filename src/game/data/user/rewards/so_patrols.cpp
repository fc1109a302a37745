/*
 * Tracks the start of the idle patrol and the allowance of quick patrols. DateTime::MaxValue() in
 * either date means not started; Load or the unlock event replaces it with real times once the
 * feature is open. Benefits reach the allowance in two ways: in full at each quick reset, and as
 * an increment when new ones are added in between.
 */
#include "game/data/user/rewards/so_patrols.h"

#include "game/common/online_date_time.h"
#include "game/data/user/dated.h"
#include "game/data/user/document_date.h"
#include "game/data/user/offers/so_benefits.h"

namespace Brackenspire::Data::User {

namespace {
const bool registered = RegisterClasses<SOPatrols>();
using Drovenix::OnlineDateTime;
}  // namespace

void SOPatrols::Reset() {
    gameplayTime = 0;
    lastClaimedDate = DateTime::MaxValue();
    quickNextReset = DateTime::MaxValue();
    quickAdRemaining = AdsByDay;
    quickEnergyRemaining = EnergyByDay;
}

void SOPatrols::Load() {
    // Clearing first keeps a repeated Load from adding the same benefits twice through doubled
    // subscriptions.
    Unsuscribe();
    if (progress && progress->IsUnlocked(Feature::Patrol)) {
        // Only dates never set are filled in, so a patrol already under way keeps its start across
        // loads.
        if (lastClaimedDate == DateTime::MaxValue()) ResetPatrol();
        if (quickNextReset == DateTime::MaxValue()) ResetQuickPatrol();
    }
    Suscribe();
}

void SOPatrols::Suscribe() {
    if (progress) subscriptions += progress->OnFeatureUnlocked.Subscribe(this, &SOPatrols::OnFeatureUnlocked);
    if (benefits) subscriptions += benefits->OnBenefitsAdded.Subscribe(this, &SOPatrols::OnBenefitsAdded);
}

void SOPatrols::Unsuscribe() { subscriptions.Clear(); }

void SOPatrols::ResetPatrol() {
    lastClaimedDate = OnlineDateTime::Now();
    // Run time gathered before the new start must not be taken off the new patrol.
    gameplayTime = 0;
}

void SOPatrols::ResetQuickPatrol() {
    // With no benefits wired, a default Benefits stands in. The next reset is one day from this
    // moment, not at midnight.
    Benefits active = benefits ? benefits->Get() : Benefits();
    quickNextReset = OnlineDateTime::Now().AddDays(1);
    quickAdRemaining = active.QuickAdPatrols() + AdsByDay;
    quickEnergyRemaining = active.QuickEnergyPatrols() + EnergyByDay;
}

TimeSpan SOPatrols::ElapsedTime() const {
    // A patrol begun 10 hours ago with 1800 seconds of runs gives 9 hours 30 minutes. The result
    // means something only while IsReady is true, because the start date is otherwise MaxValue.
    return (OnlineDateTime::Now() - lastClaimedDate) - TimeSpan::FromSeconds(gameplayTime);
}

void SOPatrols::OnFeatureUnlocked(Feature feature) {
    if (feature != Feature::Patrol) return;
    ResetPatrol();
    ResetQuickPatrol();
}

void SOPatrols::OnBenefitsAdded(const Benefits& added) {
    // Only the newly added part is counted, so quick patrols already used stay used.
    quickAdRemaining += added.QuickAdPatrols();
    quickEnergyRemaining += added.QuickEnergyPatrols();
}

void SOPatrols::QA_RemoveDays(int days) {
    // An earlier start date makes the patrol look older, while the run time taken off stays the
    // same.
    lastClaimedDate = MovedBack(lastClaimedDate, days);
    quickNextReset = MovedBack(quickNextReset, days);
}

void SOPatrols::Describe(Schema<SOPatrols>& schema) {
    schema.Field("GameplayTime", &SOPatrols::gameplayTime)
        .FieldAs<DocumentDate>("LastClaimedDate", &SOPatrols::lastClaimedDate)
        .FieldAs<DocumentDate>("QuickNextReset", &SOPatrols::quickNextReset)
        .Field("QuickAdRemaining", &SOPatrols::quickAdRemaining)
        .Field("QuickEnergyRemaining", &SOPatrols::quickEnergyRemaining)
        .Wiring("progress", &SOPatrols::progress)
        .Wiring("benefits", &SOPatrols::benefits);
}

}  // namespace Brackenspire::Data::User
